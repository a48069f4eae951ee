/*
 * Keeps the functions that expressions and scripts can call, in one map under their lower-case
 * names, and lets a function read its arguments. The map is filled with the built-in ones at its
 * first use; registering later adds an entry or replaces one.
 */
#include "platform/expr/functions.h"

#include "platform/base/text.h"
#include "platform/expr/syntax.h"

namespace quendral {
namespace {

std::map<QString, Function>& functions()
{
    static std::map<QString, Function> all = [] {
        std::map<QString, Function> builtIn;
        for (const Function& function : builtInFunctions())
            builtIn[function.name.toLower()] = function;
        return builtIn;
    }();
    return all;
}

} // namespace

const Value& Arguments::operator[](size_t index) const
{
    static const Value leftOut;
    return index < size() ? m_values[index] : leftOut;
}

QString Arguments::code(size_t index) const
{
    return trimRight((*this)[index].text());
}

const Scope& Arguments::scope() const
{
    static const Scope nothing;
    return m_scope ? *m_scope : nothing;
}

void registerRowFunction(const QString& name, int leastArguments, int mostArguments, FunctionBody body,
                         size_t lookupFrom)
{
    functions()[name.toLower()] = {name,      leastArguments, mostArguments, std::move(body), FunctionKind::Lookup,
                                   lookupFrom};
}

void registerFunction(const QString& name, int leastArguments, int mostArguments, FunctionBody body, FunctionKind kind)
{
    functions()[name.toLower()] = {name, leastArguments, mostArguments, std::move(body), kind};
}

const Function* findFunction(const QString& name)
{
    const auto found = functions().find(name.toLower());
    // A map entry keeps its address when others are added, and registering the name again assigns
    // to the same entry, so an old pointer then shows the new function.
    return found == functions().end() ? nullptr : &found->second;
}

std::vector<const Function*> registeredFunctions()
{
    std::vector<const Function*> all;
    for (const auto& [name, function] : functions())
        all.push_back(&function);
    return all;
}

bool matchesWildcards(QStringView pattern, QStringView text)
{
    // Only the last star is ever retried, which keeps any pattern quadratic at worst.
    qsizetype inPattern = 0, inText = 0, afterStar = -1, retryFrom = 0;
    while (inText < text.size()) {
        const bool more = inPattern < pattern.size();
        // The star is tested first, so that a star in the text is not taken for its literal match.
        if (more && pattern[inPattern] == u'*') {
            afterStar = ++inPattern;
            retryFrom = inText;
        } else if (more && (pattern[inPattern] == u'?' || pattern[inPattern] == text[inText])) {
            ++inPattern;
            ++inText;
        } else if (afterStar >= 0) {
            // Lets the last star take one character more. Matching a*bc with abbc fails at the
            // second b, goes back to b in the pattern and finds bc from there.
            inPattern = afterStar;
            inText = ++retryFrom;
        } else {
            return false;
        }
    }
    // Stars may still match nothing, so ab* fits ab.
    return std::ranges::all_of(pattern.sliced(inPattern), [](QChar rest) { return rest == u'*'; });
}

} // namespace quendral

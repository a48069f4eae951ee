/*
 * Fills templates with values and evaluates expressions that an ini file defines by name. `xEval`
 * replaces each bracketed expression in a pattern, using the caller's scope. `VR` looks a name up
 * in the cached list of its file, evaluates that expression and returns the result as text. The
 * cached lists stay in place once read, and both the found pointers and the check for circular
 * references depend on that.
 */
#include "lib/text/templates.h"

#include "lib/dates/date_text.h"
#include "lib/interaction/messages.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/schema/field.h"
#include "platform/expr/expression.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

namespace quendral {
namespace {

bool isMemo(const Expression& expression, const Scope& scope)
{
    // Only an expression that is a single name can be a memo field; anything composed around one
    // counts as ordinary text.
    const auto name = expression.soleName();
    const Field* field = name ? scope.fieldOf(*name).second : nullptr;
    return field && field->type == FieldType::Memo;
}

QString expansionOf(const QString& text, const Scope& scope)
{
    const QString notFound = "{VAR NOT FOUND}";
    try {
        const Expression expression = Expression::parse(text);
        const Value value = expression.evaluate(scope);
        // Memo texts are trimmed on both sides, other texts keep their spaces.
        if (isMemo(expression, scope))
            return trimSpaces(value.text());
        if (value.type() == ValueType::Number)
            return value.number().toString(0);
        // Dates and other remaining types get the marker here, whereas `asText` writes dates out.
        return value.type() == ValueType::Text ? value.text() : notFound;
    } catch (const ExpressionError&) {
        return notFound;
    }
}

QString asText(const Value& value)
{
    switch (value.type()) {
    case ValueType::Text: return trimRight(value.text());
    case ValueType::Number: return value.number().toString(0);
    case ValueType::Date: return xDate(value.date(), DateLayout::ShortSlashes);
    default: return {};
    }
}

} // namespace

QString xEval(const QString& pattern, const Scope& scope)
{
    QString text;
    qsizetype done = 0;
    for (;;) {
        const qsizetype open = pattern.indexOf('[', done);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(']', open);
        // Without a closing bracket the rest is copied as it stands, the open bracket included.
        if (close < 0)
            return text + pattern.mid(done);
        text += pattern.mid(done, open - done) + expansionOf(pattern.mid(open + 1, close - open - 1), scope);
        // Continues behind the bracket in the pattern, so brackets inside an expanded value are
        // not expanded again.
        done = close + 1;
    }
}

const QList<NamedExpression>& namedExpressionsIn(const QString& path)
{
    static const QList<NamedExpression> none;
    // A map keeps its elements in place when others are added, so references handed out earlier
    // stay valid.
    static std::map<QString, QList<NamedExpression>> files;
    if (!files.contains(path)) {
        // An unreadable file isn't cached and is tried again at the next call. A file once read is
        // kept, so later changes to it go unnoticed.
        if (!QFileInfo(path).isReadable())
            return none;
        QList<NamedExpression> expressions;
        for (const QString& line : readLines(path)) {
            // The name ends at the first tab or "=", and the text keeps any further "=":
            // "total=a=b" defines "total" as "a=b", before `UT`.
            if (line.contains('='))
                expressions.append(
                    {UT(line.section('=', 0, 0).section('\t', 0, 0)), UT(line.section('=', 1).trimmed())});
        }
        files[path] = expressions;
    }
    return files[path];
}

const NamedExpression* findNamed(const QList<NamedExpression>& expressions, const QString& name)
{
    // Searches from the end, so the last definition of a repeated name wins. The pointer lives as
    // long as the list.
    const auto last = std::find_if(expressions.rbegin(), expressions.rend(),
                                   [key = UT(name)](const NamedExpression& each) { return each.name == key; });
    return last == expressions.rend() ? nullptr : &*last;
}

Value NamedExpression::evaluate(const Scope& scope) const
{
    // Holds the addresses of the expressions being evaluated; meeting one again means a circle,
    // which would otherwise recurse without end.
    static QSet<const NamedExpression*> underWay;
    if (underWay.contains(this))
        throw Error(translated("Expressie %1 verwijst naar zichzelf").arg(name));
    underWay.insert(this);
    // Set up after the check, so that the call that throws doesn't remove the entry of the outer
    // one.
    const auto finish = qScopeGuard([this] { underWay.remove(this); });
    return Expression::parse(text).evaluate(scope);
}

QString VR(const QString& name)
{
    const auto& expressions = namedExpressionsIn(resolvePath("tmqvars.ini"));
    // A missing or empty file and a blank name give an empty text silently; only an unknown name
    // tells the user.
    if (expressions.isEmpty() || isBlank(name))
        return {};
    if (const NamedExpression* expression = findNamed(expressions, name))
        return asText(expression->evaluate());
    inform(translated("Expressie niet gevonden : ") + name);
    return {};
}

} // namespace quendral

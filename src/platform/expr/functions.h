#pragma once

#include "platform/base/value.h"

#include <functional>
#include <span>
#include <vector>

namespace quendral {

class Scope;

/// The arguments of a call. One that was left out reads as null, so as blank. Texts may be padded.
class Arguments {
public:
    explicit Arguments(std::span<const Value> values, const Scope* scope = nullptr) : m_values(values), m_scope(scope)
    {
    }

    size_t size() const { return m_values.size(); }
    const Value& operator[](size_t index) const;
    /// A text argument without its padding, as a key is looked up.
    QString code(size_t index) const;
    int integerOr(size_t index, int fallback) const { return index < size() ? m_values[index].integer() : fallback; }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }
    /// Where the call stands, for a function of registerRowFunction().
    const Scope& scope() const;

private:
    std::span<const Value> m_values;
    const Scope* m_scope;
};

using FunctionBody = std::function<Value(Arguments)>;

enum class FunctionKind {
    Computed,
    /// Reads the database: worth remembering during a run (Scope::cacheLookups()).
    Lookup,
};

struct Function {
    QString name;
    int leastArguments = 0;
    int mostArguments = 0;
    FunctionBody body;
    FunctionKind kind = FunctionKind::Computed;
    /// A call with fewer arguments than this reads the row in scope.
    size_t readsRowBelow = 0;
};

/// Makes a function callable from expressions and scripts, under its name in any case. It must only read. Registering
/// a name again replaces the function.
void registerFunction(const QString& name, int leastArguments, int mostArguments, FunctionBody body,
                      FunctionKind kind = FunctionKind::Computed);

/// Registers a function that reads the row in scope, through Arguments::scope(). A call with at least `lookupFrom`
/// arguments does without the row, and is a lookup.
void registerRowFunction(const QString& name, int leastArguments, int mostArguments, FunctionBody body,
                         size_t lookupFrom = SIZE_MAX);

/// Null when there is none. The pointer stays valid.
const Function* findFunction(const QString& name);
/// All of them, built-in ones included.
std::vector<const Function*> registeredFunctions();

/// Whether the whole text fits a pattern in which * is any run of characters and ? is one character.
bool matchesWildcards(QStringView pattern, QStringView text);

/// A number in a picture such as "999,999.99": a 9 or # is a digit, the point starts the decimals, and the rest
/// separates groups. "@Z " before it blanks a zero and "@L " fills up with zeros.
QString pictureText(Decimal number, QString picture);

} // namespace quendral

#pragma once

#include "platform/expr/functions.h"
#include "platform/expr/scope.h"

namespace quendral {

enum class Operation {
    Constant,
    Read,
    Call,
    Choose, ///< IIF and ICASE: pairs of a condition and a value, then the value for all other cases.
    Or,
    And,
    Not,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Matches, ///< `=`: equal, but a text only has to begin with the other.
    Equal,
    Differs,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Within, ///< `$`
};

/// A node of a parsed expression.
struct SyntaxNode {
    Operation operation = Operation::Constant;
    qsizetype position = 0;
    std::vector<SyntaxNode> operands;
    int height = 1;

    Value constant;
    Name name;
    const Function* function = nullptr;
};

SyntaxNode parseSyntax(const QString& text);
Value evaluateSyntax(const SyntaxNode& node, const Scope& scope);
/// The value of a node that must be a condition.
bool syntaxHolds(const SyntaxNode& node, const Scope& scope);

/// Calls `visit` for every node that reads a name.
void forEachRead(const SyntaxNode& node, const std::function<void(const SyntaxNode&)>& visit);

/// Compares as the language does: texts without their padding, a date with a date-time. Other types raise TypeError.
std::strong_ordering compareValues(const Value& a, const Value& b);
/// The operator `=`.
bool valuesMatch(const Value& a, const Value& b);
/// The operators `+` and `-`.
Value addValues(const Value& a, const Value& b);
Value subtractValues(const Value& a, const Value& b);

/// No expression makes a longer text.
constexpr qsizetype longestText = 1'000'000;
/// The length, but at least 0; raises ArithmeticError for one that is more than that.
qsizetype checkedLength(qsizetype length);

std::vector<Function> builtInFunctions();

} // namespace quendral

/*
 * Computes the value of a parsed expression by walking its tree, with names and functions looked
 * up in the scope that is passed down. evaluateSyntax() is the way in, and evaluating an operand
 * passes through it again, directly or by syntaxHolds(), so that a type or arithmetic failure gets
 * the position of the innermost node that raised it. The rules for null, padding and mixed types
 * sit in the functions that compare, match, add and subtract plain values, which need no tree.
 */
#include "platform/base/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/syntax.h"

namespace quendral {
namespace {

bool both(const Value& a, const Value& b, ValueType type)
{
    return a.type() == type && b.type() == type;
}

/// Null stands for the blank of whatever it meets.
Value orBlank(const Value& value, const Value& other)
{
    return value.isNull() ? Value::blank(other.type()) : value;
}

Value applyOperator(Operation operation, const Value& a, const Value& b)
{
    switch (operation) {
    case Operation::Add: return addValues(a, b);
    case Operation::Subtract: return subtractValues(a, b);
    case Operation::Multiply: return a.number() * b.number();
    case Operation::Divide: return a.number() / b.number();
    case Operation::Remainder: return a.number() % b.number();
    case Operation::Matches: return valuesMatch(a, b);
    case Operation::Equal: return compareValues(a, b) == 0;
    case Operation::Differs: return compareValues(a, b) != 0;
    case Operation::Less: return compareValues(a, b) < 0;
    case Operation::LessOrEqual: return compareValues(a, b) <= 0;
    case Operation::Greater: return compareValues(a, b) > 0;
    case Operation::GreaterOrEqual: return compareValues(a, b) >= 0;
    // What is left is containment, with the part on the left: 'b' in 'abc' holds, while an empty
    // part is found nowhere.
    default: return !a.text().isEmpty() && b.text().contains(a.text());
    }
}

Value choose(const std::vector<SyntaxNode>& cases, const Scope& scope)
{
    // Conditions and results alternate, and an odd one at the end is the result when no condition
    // holds. With three operands, 0 is tested and then 1 or 2 is evaluated, never both; with two
    // and a false condition the value is null.
    for (size_t i = 0; i + 1 < cases.size(); i += 2) {
        if (syntaxHolds(cases[i], scope))
            return evaluateSyntax(cases[i + 1], scope);
    }
    return cases.size() % 2 ? evaluateSyntax(cases.back(), scope) : Value();
}

Value call(const SyntaxNode& node, const Scope& scope)
{
    std::vector<Value> arguments;
    arguments.reserve(node.operands.size());
    for (const SyntaxNode& operand : node.operands)
        arguments.push_back(evaluateSyntax(operand, scope));
    return scope.call(*node.function, std::move(arguments));
}

Value valueOf(const SyntaxNode& node, const Scope& scope)
{
    const auto holds = [&](const SyntaxNode& operand) { return syntaxHolds(operand, scope); };
    switch (node.operation) {
    case Operation::Constant: return node.constant;
    case Operation::Read:
        if (auto value = scope.read(node.name))
            return std::move(*value);
        throw ExpressionError::unknownName(node.name, node.position);
    case Operation::Call: return call(node, scope);
    case Operation::Choose: return choose(node.operands, scope);
    // Operands after the first that holds are not evaluated, so an error in them stays unseen; And
    // stops likewise at the first that fails.
    case Operation::Or: return std::ranges::any_of(node.operands, holds);
    case Operation::And: return std::ranges::all_of(node.operands, holds);
    case Operation::Not: return !holds(node.operands[0]);
    case Operation::Negate: return -evaluateSyntax(node.operands[0], scope).number();
    default:
        // A variable of its own makes the left side evaluate first, as C++ leaves the order of
        // arguments open.
        const Value left = evaluateSyntax(node.operands[0], scope);
        return applyOperator(node.operation, left, evaluateSyntax(node.operands[1], scope));
    }
}

} // namespace

Value evaluateSyntax(const SyntaxNode& node, const Scope& scope)
{
    // What a lookup raises is no fault of the expression, and keeps its type.
    try {
        return valueOf(node, scope);
    } catch (const TypeError& failure) {
        throw ExpressionError(failure.message(), node.position);
    } catch (const ArithmeticError& failure) {
        throw ExpressionError(failure.message(), node.position);
    }
}

bool syntaxHolds(const SyntaxNode& node, const Scope& scope)
{
    const Value value = evaluateSyntax(node, scope);
    // Null is let through as a blank; a number or text is refused here, not read as true or false.
    if (value.type() != ValueType::Logical && !value.isNull())
        throw ExpressionError("Voorwaarde verwacht", node.position);
    return value.logical();
}

void forEachRead(const SyntaxNode& node, const std::function<void(const SyntaxNode&)>& visit)
{
    if (node.operation == Operation::Read)
        visit(node);
    for (const SyntaxNode& operand : node.operands)
        forEachRead(operand, visit);
}

std::strong_ordering compareValues(const Value& a, const Value& b)
{
    // The left type decides, or the right one when the left is null, so two nulls are equal. Texts
    // are compared without their padding: 'ab' equals 'ab  '. Dates and date-times share the last
    // case, where both sides are read as date-time.
    switch (orBlank(a, b).type()) {
    case ValueType::Null: return std::strong_ordering::equal;
    case ValueType::Logical: return a.logical() <=> b.logical();
    case ValueType::Number: return a.number() <=> b.number();
    case ValueType::Text: return compareBytewise(trimRight(a.text()), trimRight(b.text()));
    case ValueType::Bytes: return a.bytes().compare(b.bytes()) <=> 0;
    default: return a.dateTime() <=> b.dateTime();
    }
}

bool valuesMatch(const Value& a, const Value& b)
{
    // The length of the right side counts, so swapping the sides can change the answer: 'AB' is
    // padded to match 'AB  '.
    if (both(a, b, ValueType::Text))
        return padRight(a.text(), b.text().size()) == b.text();
    return compareValues(a, b) == 0;
}

Value addValues(const Value& a, const Value& b)
{
    switch (orBlank(a, b).type()) {
    case ValueType::Text: checkedLength(a.text().size() + b.text().size()); return a.text() + b.text();
    case ValueType::Date: return a.date() + b.integer();
    case ValueType::DateTime: return a.dateTime() + std::chrono::seconds(b.integer());
    default: return a.number() + b.number();
    }
}

Value subtractValues(const Value& a, const Value& b)
{
    if (both(a, b, ValueType::Date))
        return a.date() - b.date();
    if (both(a, b, ValueType::DateTime))
        return (a.dateTime() - b.dateTime()).count();
    // Anything else is adding the negative: a date less 3 is the date plus -3, so three days
    // earlier.
    return addValues(a, -b.number());
}

qsizetype checkedLength(qsizetype length)
{
    if (length > longestText)
        throw ArithmeticError("Tekst te lang");
    return std::max<qsizetype>(length, 0);
}

} // namespace quendral

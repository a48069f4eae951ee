/*
 * Ties the text of an expression to its parsed tree and hands evaluation on to the tree walker.
 * The tree is immutable and shared between copies. A blank text leaves it null, which the methods
 * below test for: the value is then null and a condition holds. literal() goes the other way, from
 * a value to text that can be parsed.
 */
#include "platform/expr/expression.h"

#include "platform/base/text.h"
#include "platform/expr/syntax.h"

namespace quendral {

ExpressionError::ExpressionError(const QString& reason, qsizetype position)
    : Error(reason + QString("\nPositie %1").arg(position)), m_position(position)
{
}

ExpressionError ExpressionError::unknownName(const Name& name, qsizetype position)
{
    return {"Onbekende naam\n" + name.toString(), position};
}

Expression Expression::parse(const QString& text)
{
    Expression expression;
    expression.m_text = text;
    if (!isBlank(text))
        expression.m_root = std::make_shared<const SyntaxNode>(parseSyntax(text));
    return expression;
}

Value Expression::evaluate(const Scope& scope) const
{
    return m_root ? evaluateSyntax(*m_root, scope) : Value();
}

bool Expression::holds(const Scope& scope) const
{
    return !m_root || syntaxHolds(*m_root, scope);
}

std::optional<Name> Expression::soleName() const
{
    return m_root && m_root->operation == Operation::Read ? std::optional(m_root->name) : std::nullopt;
}

std::vector<Name> Expression::names() const
{
    // In the order of reading, with a name that occurs twice listed twice.
    std::vector<Name> names;
    if (m_root)
        forEachRead(*m_root, [&](const SyntaxNode& read) { names.push_back(read.name); });
    return names;
}

QString literal(const Value& value)
{
    switch (value.type()) {
    case ValueType::Logical:
    case ValueType::Number: return value.toString();
    case ValueType::Date: return value.isEmpty() ? "{}" : "{^" + value.date().toIso() + '}';
    case ValueType::DateTime: return value.isEmpty() ? "{:}" : "{^" + value.dateTime().toIso() + '}';
    // Doubling keeps a quote inside the text: it's becomes 'it''s'.
    default: return '\'' + value.text().replace('\'', "''") + '\'';
    }
}

} // namespace quendral

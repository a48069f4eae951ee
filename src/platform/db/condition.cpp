/*
 * Builds conditions as immutable trees that copies share, and tests records against them in
 * memory. Comparisons first put their constants in the field's form through comparable(), and
 * Operand::of() does the same to the record's value, so that matches() compares like with like.
 * join() and the not operator combine conditions into larger ones. A null node stands for a
 * condition that always holds, so code checks for it before it looks into a node.
 */
#include "platform/db/condition.h"

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/engine/sql.h"
#include "platform/db/record.h"

namespace quendral {
namespace {

using Kind = Condition::Kind;

void requireText(const Operand& operand)
{
    if (operand.field->valueType() != ValueType::Text)
        throw TypeError("Het veld is geen tekst\n" + operand.field->name);
}

/// The value as it would be stored, but neither cut nor rounded.
Value comparable(const Field& field, const Value& value)
{
    const Value converted = field.convert(value);
    // Only this field type loses trailing blanks, so "JAN  " and "JAN" compare equal there.
    return field.type == FieldType::Text ? Value(trimRight(converted.text())) : converted;
}

bool satisfies(std::strong_ordering order, Comparison comparison)
{
    switch (comparison) {
    case Comparison::Equal: return order == 0;
    case Comparison::NotEqual: return order != 0;
    case Comparison::Less: return order < 0;
    case Comparison::LessOrEqual: return order <= 0;
    case Comparison::Greater: return order > 0;
    case Comparison::GreaterOrEqual: break;
    }
    return order >= 0;
}

} // namespace

QString foldCase(QString text)
{
    for (QChar& letter : text) {
        if (letter.unicode() < 0x80 || foldedLetters.contains(letter))
            letter = letter.toUpper();
    }
    return text;
}

Operand upper(Operand field)
{
    requireText(field);
    // Only marks the operand: of() does the folding, and constants are not folded. Compared with
    // "jan" it therefore matches no row, with "JAN" it can.
    field.folded = true;
    return field;
}

Value Operand::of(const Record& record) const
{
    const Value value = comparable(*field, record.get(*field));
    return folded ? Value(foldCase(value.text())) : value;
}

Condition Operand::beginsWith(const QString& prefix) const
{
    requireText(*this);
    if (prefix.isEmpty())
        return {};
    const Condition begins({Kind::BeginsWith, {*this}, {prefix}});
    // Stored text has lost its trailing blanks, so a field holding "AB" would fail the prefix "AB
    // ". The added comparison trims the prefix to "AB" and lets that field through.
    return field->type == FieldType::Text && prefix.endsWith(u' ') ? begins || *this == prefix : begins;
}

Condition Operand::contains(const QString& part) const
{
    requireText(*this);
    return part.isEmpty() ? Condition() : Condition({Kind::Contains, {*this}, {part}});
}

Condition Operand::in(std::vector<Value> values) const
{
    for (Value& value : values)
        value = comparable(*field, value);
    // No value can be in an empty list, so no row passes.
    return values.empty() ? Condition::never() : Condition({Kind::In, {*this}, std::move(values)});
}

Condition Operand::between(const Value& low, const Value& high) const
{
    // With low above high, as in 5 to 3, no row passes.
    return *this >= low && *this <= high;
}

Condition::Condition(Node node) : m_node(std::make_shared<const Node>(std::move(node))) {}

Condition Condition::compare(Operand left, Comparison comparison, const Value& right)
{
    return Condition({Kind::Compare, {left}, {comparable(*left.field, right)}, comparison});
}

Condition Condition::compare(Operand left, Comparison comparison, Operand right)
{
    if (left.field->valueType() != right.field->valueType())
        throw TypeError(QString("De velden verschillen van type\n%1, %2").arg(left.field->name, right.field->name));
    // The empty value list tells matches() to read the second operand instead of a constant.
    return Condition({Kind::Compare, {left, right}, {}, comparison});
}

bool Condition::matches(const Record& record) const
{
    if (!m_node)
        return true;
    const auto& [kind, operands, values, comparison, children] = *m_node;
    const auto holds = [&](const Condition& child) { return child.matches(record); };
    switch (kind) {
    case Kind::Compare:
        return satisfies(operands[0].of(record) <=> (values.empty() ? operands[1].of(record) : values[0]), comparison);
    case Kind::BeginsWith: return operands[0].of(record).text().startsWith(values[0].text());
    case Kind::Contains: return operands[0].of(record).text().contains(values[0].text());
    case Kind::In: return std::find(values.begin(), values.end(), operands[0].of(record)) != values.end();
    case Kind::And: return std::all_of(children.begin(), children.end(), holds);
    case Kind::Or: return std::any_of(children.begin(), children.end(), holds);
    case Kind::Not: break;
    }
    return !holds(children[0]);
}

std::vector<Condition> Condition::clauses() const
{
    if (!m_node)
        return {};
    // join() keeps And nodes flat, so a && b && c gives three clauses, none of them itself an And.
    // An Or comes back whole.
    return m_node->kind == Kind::And ? m_node->children : std::vector{*this};
}

std::vector<const Field*> Condition::fields() const
{
    std::vector<const Field*> all;
    if (!m_node)
        return all;
    for (const Operand& operand : m_node->operands)
        all.push_back(operand.field);
    for (const Condition& child : m_node->children) {
        const auto more = child.fields();
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

// Neither side may be the condition that always holds, whose node is null; both operators deal
// with that beforehand. A side of the same kind gives its children rather than itself, so (a && b)
// && c becomes one node with three children.
Condition Condition::join(Kind kind, const Condition& a, const Condition& b)
{
    Node joined{kind};
    for (const Condition& side : {a, b}) {
        if (side.m_node->kind == kind)
            joined.children.insert(joined.children.end(), side.m_node->children.begin(), side.m_node->children.end());
        else
            joined.children.push_back(side);
    }
    return Condition(std::move(joined));
}

Condition operator&&(const Condition& a, const Condition& b)
{
    if (a.isAlways() || b.isAlways())
        return a.isAlways() ? b : a;
    return Condition::join(Kind::And, a, b);
}

Condition operator||(const Condition& a, const Condition& b)
{
    // One side that always holds decides an Or.
    return a.isAlways() || b.isAlways() ? Condition() : Condition::join(Kind::Or, a, b);
}

Condition Condition::operator!() const
{
    if (m_node && m_node->kind == Kind::Not)
        return m_node->children[0];
    // Negating the condition that always holds gives a Not whose child has no node. That is what
    // never() returns, and why code that walks the children must accept a null node.
    return Condition({.kind = Kind::Not, .children = {*this}});
}

Condition operator==(Operand left, const Value& right)
{
    return Condition::compare(left, Comparison::Equal, right);
}

Condition operator!=(Operand left, const Value& right)
{
    return Condition::compare(left, Comparison::NotEqual, right);
}

Condition operator<(Operand left, const Value& right)
{
    return Condition::compare(left, Comparison::Less, right);
}

Condition operator<=(Operand left, const Value& right)
{
    return Condition::compare(left, Comparison::LessOrEqual, right);
}

Condition operator>(Operand left, const Value& right)
{
    return Condition::compare(left, Comparison::Greater, right);
}

// Includes the bound itself, which between() needs for its low end, as it needs <= for the high
// one.
Condition operator>=(Operand left, const Value& right)
{
    return Condition::compare(left, Comparison::GreaterOrEqual, right);
}

} // namespace quendral

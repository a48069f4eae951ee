/*
 * Splits a filter text into a database condition and a test for the rows that come back.
 * compileFilter() checks the names, cuts the expression at its top-level ands and offers each
 * clause to Translator, which gives a condition or nothing. Clauses without a condition are
 * evaluated per row like any other expression, so a doubtful translation is refused rather than
 * approximated. applyTo() then gives both parts to a cursor.
 */
#include "platform/expr/filter.h"

#include "platform/base/text.h"
#include "platform/expr/syntax.h"

namespace quendral {
namespace {

using Translation = std::optional<Condition>;

bool isCallOf(const SyntaxNode& node, const char* function)
{
    return node.operation == Operation::Call && sameName(node.function->name, function);
}

Comparison comparisonOf(Operation operation)
{
    switch (operation) {
    case Operation::Differs: return Comparison::NotEqual;
    case Operation::Less: return Comparison::Less;
    case Operation::LessOrEqual: return Comparison::LessOrEqual;
    case Operation::Greater: return Comparison::Greater;
    case Operation::GreaterOrEqual: return Comparison::GreaterOrEqual;
    // Matches arrives here too, for fields that are not text, where it is plain equality.
    default: return Comparison::Equal;
    }
}

/// The operation that says the same with its sides swapped.
Operation mirrored(Operation operation)
{
    // 5 < price becomes price > 5; equality and difference read the same both ways.
    switch (operation) {
    case Operation::Less: return Operation::Greater;
    case Operation::LessOrEqual: return Operation::GreaterOrEqual;
    case Operation::Greater: return Operation::Less;
    case Operation::GreaterOrEqual: return Operation::LessOrEqual;
    default: return operation;
    }
}

/// Whether the field could hold the value as it is; any other would be rounded or cut on its way to the database.
bool fitsExactly(const Field& field, const Value& value)
{
    if (field.type == FieldType::Memo || field.type == FieldType::Blob || value.type() != field.valueType())
        return false;
    // With two decimals 1.25 passes, but 1.255 does not survive the rounding and is left to the
    // row test.
    if (value.type() == ValueType::Number)
        return field.holds(value.number()) && value.number() == value.number().rounded(field.decimals);
    // Padding does not count: 'AB   ' fits a field of two characters.
    if (value.type() == ValueType::Text)
        return trimRight(value.text()).size() <= field.width && value.text().isValidUtf16() &&
               !value.text().contains(QChar());
    return true;
}

/// Turns clauses into conditions for the database, but only those that mean exactly the same there.
class Translator {
public:
    Translator(const Table& table, const Scope& scope) : m_table(table), m_scope(scope) {}

    Translation translate(const SyntaxNode& node) const
    {
        // A clause without row data is settled once: true puts no limit on the rows and false
        // selects none.
        if (const auto fixed = fixedValue(node); fixed && fixed->type() == ValueType::Logical)
            return fixed->logical() ? Condition() : Condition::never();
        const auto& operands = node.operands;
        switch (node.operation) {
        // A bare field is a condition when it is logical; for another type fitsExactly() refuses
        // the value true, and the clause goes to the row test.
        case Operation::Read: return test(node, Operation::Equal, true);
        case Operation::Call: return translateCall(node);
        case Operation::And: return join(operands, true, [&](auto& clause) { return translate(clause); });
        case Operation::Or: return join(operands, false, [&](auto& clause) { return translate(clause); });
        case Operation::Not: {
            // Negation needs an exact inner condition: one that let through too many rows would,
            // turned round, drop rows that belong.
            const Translation inner = translate(operands[0]);
            return inner ? Translation(!*inner) : inner;
        }
        case Operation::Within: return contains(operands[1], fixedValue(operands[0]));
        case Operation::Matches: return test(operands[0], node.operation, fixedValue(operands[1]));
        case Operation::Equal:
        case Operation::Differs:
        case Operation::Less:
        case Operation::LessOrEqual:
        case Operation::Greater:
        case Operation::GreaterOrEqual:
            if (const auto right = fixedValue(operands[1]))
                return test(operands[0], node.operation, right);
            // When neither side is fixed there is no value here either, and so no condition.
            return test(operands[1], mirrored(node.operation), fixedValue(operands[0]));
        default: return std::nullopt;
        }
    }

private:
    const Field* fieldOf(const SyntaxNode& node) const
    {
        return node.operation == Operation::Read ? fieldNamed(m_table, node.name) : nullptr;
    }

    /// The value of a node that is the same for every row.
    std::optional<Value> fixedValue(const SyntaxNode& node) const
    {
        return readsRow(node) ? std::nullopt : std::optional(evaluateSyntax(node, m_scope));
    }

    bool readsRow(const SyntaxNode& node) const
    {
        // A function with readsRowBelow 2 reads the row when called with one argument and not with
        // two; its operands are searched as well.
        if (fieldOf(node) || (node.operation == Operation::Call && node.operands.size() < node.function->readsRowBelow))
            return true;
        return std::ranges::any_of(node.operands, [this](const SyntaxNode& operand) { return readsRow(operand); });
    }

    /// Halves the list, so that a long one makes a shallow condition.
    static Translation join(std::span<const SyntaxNode> nodes, bool all,
                            const std::function<Translation(const SyntaxNode&)>& translateOne)
    {
        // The list must hold at least one node, as halving an empty one would never end. Eight
        // clauses nest three deep instead of seven. One that cannot be translated fails the whole
        // list, and after a failure in the first half the second is not tried.
        if (nodes.size() == 1)
            return translateOne(nodes.front());
        const Translation first = join(nodes.first(nodes.size() / 2), all, translateOne);
        const Translation second = first ? join(nodes.subspan(nodes.size() / 2), all, translateOne) : first;
        if (!second)
            return std::nullopt;
        return all ? *first && *second : *first || *second;
    }

    Translation translateCall(const SyntaxNode& node) const
    {
        const std::span arguments = node.operands;
        // A call of EMPTY on something other than a field falls through to the refusal below.
        if (const Field* field = isCallOf(node, "EMPTY") ? fieldOf(arguments[0]) : nullptr)
            return test(arguments[0], Operation::Equal, field->blank());
        if (isCallOf(node, "INLIST"))
            return oneOf(arguments[0], arguments.subspan(1));
        if (!isCallOf(node, "BETWEEN"))
            return std::nullopt;
        const Translation from = test(arguments[0], Operation::GreaterOrEqual, fixedValue(arguments[1]));
        const Translation to = test(arguments[0], Operation::LessOrEqual, fixedValue(arguments[2]));
        return from && to ? Translation(*from && *to) : std::nullopt;
    }

    Translation oneOf(const SyntaxNode& subject, std::span<const SyntaxNode> listed) const
    {
        return join(listed, false, [&](auto& item) { return test(subject, Operation::Matches, fixedValue(item)); });
    }

    Translation test(const SyntaxNode& subject, Operation operation, const std::optional<Value>& value) const
    {
        if (!value)
            return std::nullopt;
        if (isCallOf(subject, "DTOS") && value->type() == ValueType::Text) {
            const Date day = Date::fromIso(value->text());
            // Writing the day back must give the same text, so '20240131' can be compared as a
            // date, while '202401' is shorter than eight characters and stays with the row test.
            const bool isDay = day.toCompact().leftJustified(8) == value->text();
            return isDay ? test(subject.operands[0], operation, day) : std::nullopt;
        }
        const Field* field = fieldOf(subject);
        if (!field || !fitsExactly(*field, *value))
            return std::nullopt;
        if (operation == Operation::Matches && field->type == FieldType::Text) {
            // A code as wide as its field is the common case, and an index finds it at once.
            const QString prefix = value->text();
            return prefix.size() >= field->width ? col(*field) == prefix : col(*field).beginsWith(prefix);
        }
        return Condition::compare(*field, comparisonOf(operation), *value);
    }

    Translation contains(const SyntaxNode& subject, const std::optional<Value>& part) const
    {
        const Field* field = fieldOf(subject);
        if (!field || field->type != FieldType::Text || !part || !fitsExactly(*field, *part))
            return std::nullopt;
        const QString text = part->text();
        // An empty part is found in no row, and a space at the end may meet the padding of the
        // field; both stay with the row test.
        return text.isEmpty() || text.endsWith(u' ') ? std::nullopt : Translation(col(*field).contains(text));
    }

    const Table& m_table;
    const Scope& m_scope;
};

void collectClauses(const SyntaxNode& node, std::vector<const SyntaxNode*>& clauses)
{
    // a and (b and c) gives three clauses, so one that the database cannot take does not hold back
    // the others. The pointers lead into the tree and are good as long as it lives.
    if (node.operation != Operation::And)
        return clauses.push_back(&node);
    for (const SyntaxNode& operand : node.operands)
        collectClauses(operand, clauses);
}

} // namespace

void Filter::applyTo(TableCursor& cursor) const
{
    cursor.addCondition(condition);
    if (rest)
        cursor.addFilter(rest);
}

Filter compileFilter(const Table& table, const QString& text, Scope scope)
{
    const Expression expression = Expression::parse(text);
    if (expression.isEmpty())
        return {};
    // An unknown name is reported now, even when the table has no rows or an earlier clause would
    // hide it.
    forEachRead(*expression.root(), [&](const SyntaxNode& read) {
        if (!fieldNamed(table, read.name) && !scope.read(read.name))
            throw ExpressionError::unknownName(read.name, read.position);
    });

    Filter filter;
    std::vector<const SyntaxNode*> clauses, perRow;
    collectClauses(*expression.root(), clauses);
    for (const SyntaxNode* clause : clauses) {
        // The condition starts out selecting all, and each translated clause narrows it.
        if (const Translation condition = Translator(table, scope).translate(*clause))
            filter.condition = filter.condition && *condition;
        else
            perRow.push_back(clause);
    }
    if (!perRow.empty()) {
        // The expression is captured to keep its nodes alive.
        filter.rest = [expression, perRow, scope = scope.cacheLookups()](const Record& record) mutable {
            // The scope belongs to this test and is pointed at one record after another, so that
            // lookups can be remembered from row to row.
            scope.setRecord(record);
            return std::ranges::all_of(perRow, [&](const SyntaxNode* clause) { return syntaxHolds(*clause, scope); });
        };
    }
    return filter;
}

void applyFilter(TableCursor& cursor, const QString& text, Scope scope)
{
    compileFilter(cursor.table(), text, std::move(scope)).applyTo(cursor);
}

} // namespace quendral

/*
 * Turns what the user types into a move of the rows to a match. `enter` must come first: it sets
 * the order and keeps the column and the prefix that the other methods read. `add` and `erase`
 * then edit the search string, and `position` seeks it on a copy of the rows' cursor before it
 * moves the rows themselves.
 */
#include "ui/grid/type_ahead.h"

#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "ui/grid/paged_rows.h"

namespace quendral {

namespace {

/// The one value that a condition allows in a field, if it does.
std::optional<Value> fixedValue(const Condition& condition, const Field& field)
{
    for (const Condition& clause : condition.clauses()) {
        const Condition::Node& node = *clause.node();
        // Only an equality with a single value fixes a field; a range would leave several values
        // in the segment.
        if (node.kind == Condition::Kind::Compare && node.comparison == Comparison::Equal && node.values.size() == 1 &&
            node.operands.front().field->name == field.name)
            return node.values.front();
    }
    return std::nullopt;
}

/// The values of the segments before the column's field; nothing when the condition leaves one of them open.
/// An index that does not hold the field is searched in its first segment.
std::optional<std::vector<Value>> prefixIn(const Index& index, const QString& fieldName, const Condition& condition)
{
    const auto searched = std::ranges::find(index.segments, fieldName, [](const Segment& s) { return s.field->name; });
    std::vector<Value> prefix;
    // This empty prefix is a result: `enter` still uses the index. Returning nothing instead makes
    // it drop the index.
    if (searched == index.segments.end())
        return prefix;
    for (auto segment = index.segments.begin(); segment != searched; ++segment) {
        const std::optional<Value> value = fixedValue(condition, *segment->field);
        if (!value)
            return std::nullopt;
        prefix.push_back(*value);
    }
    return prefix;
}

} // namespace

void TypeAhead::enter(PagedRows& rows, const GridColumn& column)
{
    if (m_column == &column)
        return;
    const Index* index = column.search->order;
    const auto prefix = index ? prefixIn(*index, column.sortField, rows.source().selection()) : std::nullopt;
    if (prefix) {
        rows.setOrder(*index);
    } else {
        const Field& field = rows.source().table().field(column.sortField);
        // Text is ordered folded, as `add` folds what is typed.
        rows.setOrder({field.valueType() == ValueType::Text ? upper(field) : col(field)});
    }
    m_prefix = prefix.value_or(std::vector<Value>());
    m_column = &column;
    ZoekStr.clear();
}

bool TypeAhead::isSeparator(qsizetype position) const
{
    const QString& mask = m_column->search->maskinput;
    return position >= 0 && position < mask.size() && mask[position].toUpper() != u'X';
}

void TypeAhead::add(const QString& typed)
{
    ZoekStr += foldCase(typed);
    // With the mask "XX-XXX", typing "12" gives "12-", so the user need not type the separator.
    if (isSeparator(ZoekStr.size()))
        ZoekStr += m_column->search->maskinput[ZoekStr.size()];
}

void TypeAhead::erase()
{
    ZoekStr.chop(1);
    if (isSeparator(ZoekStr.size() - 1))
        ZoekStr.chop(1);
}

void TypeAhead::position(PagedRows& rows)
{
    if (const int positions = m_column->search->nullleadpos)
        ZoekStr = NullLead(Decimal::leading(ZoekStr).abs().truncated().toString(), positions);
    Cursor<Row> cursor = rows.cursor();
    if (seek(cursor))
        rows.goTo(*cursor);
    else
        rows.goLast();
}

/// False when the search ends beyond the last row.
bool TypeAhead::seek(Cursor<Row>& rows)
{
    const bool isNumbered = m_column->search->nullleadpos > 0;
    if (ZoekStr.isEmpty() || (isNumbered && Decimal::leading(ZoekStr).isZero()))
        return rows.first();
    // The prefix holds one value for each segment before the searched one, so its size is the
    // place of that segment.
    switch (rows.ordering()[m_prefix.size()].field->valueType()) {
    case ValueType::Text: break;
    case ValueType::Number: return rows.seekNear(keyFor(Decimal::leading(ZoekStr)));
    default: return rows.seekNear(keyFor(Date::parse(ZoekStr).value_or(Date())));
    }
    while (!rows.seekPrefix(keyFor(ZoekStr))) {
        const Key missed = keyFor(ZoekStr);
        // With a prefix or a numbered column the string stays whole, and the nearest row will do.
        if (isNumbered || !m_prefix.empty())
            return rows.seekNear(missed);
        ZoekStr.chop(1);
        // `missed` still has the character just taken off. When no row begins with "ABX", the
        // string becomes "AB"; with browsetext_searchexact the loop then tries "AB", otherwise the
        // search ends near "ABX".
        if (ZoekStr.isEmpty() || !sysvar.browsetext_searchexact)
            return rows.seekNear(missed);
    }
    return true;
}

Key TypeAhead::keyFor(const Value& sought) const
{
    Key key(m_prefix);
    key.values.push_back(sought);
    return key;
}

} // namespace quendral

/*
 * Finds rows by a typed code and builds the lookups that tables declare. The segments before the
 * code travel as one fixed-width text, the group: groupOf() composes it from a row, and
 * groupValues() cuts it up again for find() and inGroup(). Declared lookups are built by madeOf(),
 * while lookupFor() falls back to a plain index for a table that declares none.
 */
#include "platform/db/lookup.h"

#include "platform/db/data.h"
#include "platform/db/errors.h"

namespace quendral {

/// A group holds the segments before the code, each padded to its width.
std::vector<Value> KeyIndex::groupValues(const QString& group) const
{
    std::vector<Value> values;
    qsizetype start = 0;
    for (const Segment& segment : std::span(m_index->segments).first(m_index->segments.size() - 1)) {
        // With widths 3 and 2, "A  07" is cut into "A  " and "07". A group that is too short gives
        // empty texts for the rest, so there is still one value per segment.
        values.push_back(segment.field->fit(segment.field->convert(group.mid(start, segment.field->width))));
        start += segment.field->width;
    }
    return values;
}

std::optional<Row> KeyIndex::find(const QString& code, const QString& group) const
{
    const std::optional<Value> value = Value::parse(codeField().valueType(), code);
    // A blank code, or one that does not parse as the field's type, finds nothing without a query.
    if (!value || code.trimmed().isEmpty())
        return std::nullopt;
    Key key(groupValues(group));
    key.values.push_back(*value);
    return quendral::find(*m_index, key);
}

QString KeyIndex::codeOf(const Record& row) const
{
    return row.get(codeField().name).toString();
}

QString KeyIndex::groupOf(const Record& row) const
{
    QString group;
    qsizetype start = 0;
    for (const Segment& segment : std::span(m_index->segments).first(m_index->segments.size() - 1)) {
        // Padding comes before each segment, not after it: "A" and "07" become "A  07", and the
        // last one keeps its own length.
        group = group.leftJustified(start) + row.get(segment.field->name).toString();
        start += segment.field->width;
    }
    return group;
}

Condition KeyIndex::inGroup(const QString& group) const
{
    Condition condition;
    if (group.trimmed().isEmpty())
        return condition;
    // The iterator keeps step with the values, which stop before the code's segment.
    for (auto segment = m_index->segments.begin(); const Value& value : groupValues(group))
        condition = condition && col(*segment++->field) == value;
    return condition;
}

QString Lookup::descriptionOf(const Record& row) const
{
    return updatefield.field ? row.get(updatefield.field->name).toString() : QString();
}

namespace {

Lookup madeOf(const Table& table, const DeclaredLookup& declared)
{
    return {.mainindex = table.indexes()[declared.index],
            .updatefield = declared.description,
            .opzform = FormRef::fromData(declared.search),
            .dataform = FormRef::fromData(declared.form),
            .filtform = FormRef::fromData(declared.filter),
            .nulllead_searchform = FormRef::fromData(declared.quick),
            .bestandscode = declared.counter,
            .nulllead = declared.padded};
}

} // namespace

Lookup lookupFor(const Table& table, const QString& name)
{
    const DeclaredLookup* declared = table.namedLookup(name);
    if (!declared)
        throw DbError("De tabel heeft geen opzoeking van die naam\n" + table.name() + '.' + name);
    return madeOf(table, *declared);
}

Lookup lookupFor(const Table& table)
{
    if (const DeclaredLookup* declared = table.declaredLookup())
        return madeOf(table, *declared);
    if (table.indexes().empty())
        throw DbError("De tabel heeft geen index om codes op te zoeken\n" + table.name());
    // Only the index is set here, so this lookup has no description, forms or counter.
    return {table.primaryIndex() ? *table.primaryIndex() : table.indexes().front()};
}

std::vector<Lookup> declaredLookups(const Schema& schema)
{
    std::vector<Lookup> declared;
    for (const Table* table : schema.tables()) {
        // Without this test, lookupFor() would add a plain lookup for a table that declares none,
        // or raise where it has no index.
        if (table->declaredLookup())
            declared.push_back(lookupFor(*table));
        for (const DeclaredLookup& named : table->namedLookups())
            declared.push_back(madeOf(*table, named));
    }
    return declared;
}

} // namespace quendral

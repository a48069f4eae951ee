/*
 * Reads, writes and copies record fields by the suffix that follows their table's prefix.
 * copyFields() resolves the names on every call, while FieldMap resolves them once and then copies
 * through the stored pointers.
 */
#include "invoicing/procedures/document_fields.h"

#include "platform/db/schema/table.h"

namespace quendral {

// Taken from the first field alone, so the table needs at least one and its fields must share the
// prefix: "ho_klt" gives "ho_".
QString fieldPrefix(const Table& table)
{
    const QString& first = table.fields().front().name;
    return first.left(first.indexOf('_') + 1);
}

Value field(const Record& record, const QString& suffix)
{
    return record.get(fieldPrefix(record.table()) + suffix);
}

void setField(Record& record, const QString& suffix, const Value& value)
{
    record.set(fieldPrefix(record.table()) + suffix, value);
}

const Field& fieldBySuffix(const Table& table, const QString& suffix)
{
    return table.field(fieldPrefix(table) + suffix);
}

// The map keeps pointers to the fields, so both tables must outlive it.
FieldMap::FieldMap(const Table& from, const Table& to, std::span<const FieldCopy> fields)
{
    for (const FieldCopy& copy : fields) {
        const Field& target = fieldBySuffix(to, copy.to);
        m_fields.push_back({.source = &fieldBySuffix(from, copy.from ? copy.from : copy.to),
                            .target = &target,
                            .blank = target.initial.isNull() ? target.blank() : Value()});
    }
}

void FieldMap::copy(const Record& from, Record& to) const
{
    for (const Pair& pair : m_fields)
        to.set(*pair.target, from.get(*pair.source));
}

void FieldMap::copyOntoNew(const Record& from, Record& to) const
{
    // Most of what a line takes over is empty on most lines.
    for (const Pair& pair : m_fields) {
        // A blank is skipped only where the target starts out blank. A target with an initial
        // value of its own has a null `blank` here and is written every time, or that initial
        // value would wrongly survive.
        const Value value = from.get(*pair.source);
        if (pair.blank.isNull() || value != pair.blank)
            to.set(*pair.target, value);
    }
}

void copyFields(const Record& from, Record& to, std::span<const FieldCopy> fields)
{
    for (const FieldCopy& copy : fields)
        setField(to, copy.to, field(from, copy.from ? copy.from : copy.to));
}

} // namespace quendral

#include "invoicing/procedures/document_fields.h"

#include "platform/db/schema/table.h"

namespace quendral {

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

FieldMap::FieldMap(const Table& from, const Table& to, std::span<const FieldCopy> fields)
{
    for (const FieldCopy& copy : fields)
        m_fields.emplace_back(&fieldBySuffix(from, copy.from ? copy.from : copy.to), &fieldBySuffix(to, copy.to));
}

void FieldMap::copy(const Record& from, Record& to) const
{
    for (const auto& [source, target] : m_fields)
        to.set(*target, from.get(*source));
}

void copyFields(const Record& from, Record& to, std::span<const FieldCopy> fields)
{
    for (const FieldCopy& copy : fields)
        setField(to, copy.to, field(from, copy.from ? copy.from : copy.to));
}

} // namespace quendral

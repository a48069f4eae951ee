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

void copyFields(const Record& from, Record& to, std::span<const FieldCopy> fields)
{
    for (const FieldCopy& copy : fields)
        setField(to, copy.to, field(from, copy.from ? copy.from : copy.to));
}

} // namespace quendral

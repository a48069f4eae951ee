/*
 * Reads, applies, writes and removes the stored properties of forms and controls. Reading and
 * writing share columnFor(), so a value returns from the column it was saved in as long as its
 * type stays the same.
 */
#include "ui/adaptation/stored_properties.h"

#include "platform/db/data.h"
#include "platform/db/database.h"

namespace quendral {
namespace {

const char* columnFor(const Value& value)
{
    switch (value.type()) {
    case ValueType::Logical: return "prop_logval";
    case ValueType::Number: return "prop_numval";
    default: return "prop_chrval";
    }
}

} // namespace

StoredRows::StoredRows(const QString& formPath)
{
    // Without a path or a database the map stays empty, and has() answers false for every path.
    if (formPath.isEmpty() || !hasCurrentDatabase())
        return;
    // Rows of a workstation hold sizes, which are not properties.
    for (const Proper& row : Cursor(Proper::propuser).prefix(Key(QString(), formPath)))
        m_rows.emplace(row.prop_name, row);
}

void StoredRows::apply(const QString& path, const std::vector<StoredProperty>& properties) const
{
    for (auto [row, end] = m_rows.equal_range(path); row != end; ++row) {
        const auto property = std::ranges::find(properties, row->second.prop_code, &StoredProperty::name);
        // The property's current value picks the column: one that now holds a number reads
        // prop_numval. Rows with an unknown code are skipped.
        if (property != properties.end())
            property->value.set(row->second.get(columnFor(property->value.get())));
    }
}

void WriteProp(const QString& path, const QString& property, const Value& value)
{
    // Reuses the existing row if there is one, so that saving again changes it instead of adding
    // another.
    Proper row = find(Proper::propuser, QString(), path, property).value_or(Proper());
    row.prop_name = path;
    row.prop_code = property;
    row.set(columnFor(value), value);
    save(row);
}

void resetProperties(const QString& path)
{
    removeAll(Cursor(Proper::code).range(Key(path)));
}

} // namespace quendral

#pragma once

#include "platform/db/data.h"

namespace quendral {

/// Fields by name, with their values.
using Fields = std::initializer_list<std::pair<const char*, Value>>;

/// A record that is not stored: `recordOf<Weeg>({{"wg_soort", 1}, {"wg_prod", "ZAND"}})`.
template <typename T>
T recordOf(Fields fields)
{
    T record;
    for (const auto& [name, value] : fields)
        record.set(name, value);
    return record;
}

/// The same, inserted.
template <typename T>
T addRow(Fields fields)
{
    T record = recordOf<T>(fields);
    insert(record);
    return record;
}

inline void saveWith(Row row, Fields fields)
{
    for (const auto& [name, value] : fields)
        row.set(name, value);
    save(row);
}

/// Inserts a row into a table given by name.
inline void addRow(const QString& table, Fields fields)
{
    saveWith(Row(tableNamed(table)), fields);
}

/// Changes the first row of a table.
inline void changeRow(const QString& table, Fields fields)
{
    saveWith(Cursor(tableNamed(table)).firstRecord().value(), fields);
}

} // namespace quendral

#pragma once

#include "platform/db/record.h"

#include <functional>

namespace quendral {

/// A table outside the dossier and its transactions, for a list, a grid or a report. Cursors and writes work on it as
/// on any other. This is a handle: the rows last as long as a copy of it, a cursor or a record does.
///
///     MemoryTable kinds("curLijsten", "cur_naam text(50) \n cur_nr integer(2) \n index nr (cur_nr)");
///     kinds.add({"Weeglijst", 1});
///     for (const Row& kind : Cursor(kinds.index("nr"))) ...
class MemoryTable {
public:
    /// `declaration` holds the lines of a table's declaration after the first; captions may be left out.
    MemoryTable(const QString& name, const QString& declaration);
    MemoryTable(const QString& name, std::vector<Field> fields);
    /// An empty table for the same struct, with the same indexes, none of them unique, and no rules.
    /// `Cursor<F_rfpx>(lines)` walks it with typed records.
    static MemoryTable like(const Table& table, const QString& name = {});

    const Table& table() const { return *m_table; }
    operator const Table&() const { return *m_table; }
    const Index& index(const QString& name) const { return m_table->index(name); }

    /// Inserts a row with the values of the fields that `values` has too, or with values in the order of the fields.
    Row add(const Record& values) const;
    Row add(std::initializer_list<Value> values) const;
    /// Runs `adding` as one transaction of this table: many rows are added faster so.
    void addMany(const std::function<void()>& adding) const;

private:
    explicit MemoryTable(std::shared_ptr<Table> table);

    std::shared_ptr<const Table> m_table;
};

} // namespace quendral

#pragma once

#include "platform/db/cursor.h"
#include "platform/db/memory_table.h"
#include "ui/grid/grid_row.h"

namespace quendral {

/// What a grid shows: rows of a table, which are read a page at a time, or a list that the form holds.
class GridSource {
public:
    /// No rows, until the grid is given some with `setRows`.
    GridSource() = default;

    /// The rows of a cursor, an index or a table. They are read again when this program has changed the table.
    GridSource(const TableCursor& rows) : query([cursor = Cursor<Row>(rows)] { return cursor; }) {}
    template <class T>
    GridSource(IndexOf<T> index) : GridSource(Cursor<Row>(*index))
    {
    }
    GridSource(const Table& table) : GridSource(Cursor<Row>(table)) {}
    GridSource(const MemoryTable& table) : GridSource(table.table()) {}

    /// A function that returns one of those. It is asked at every refresh, unless the grid `dependsOn` a value.
    template <std::invocable Function>
    GridSource(Function function) : query([function] { return GridSource(function()).query(); }), isLive(true)
    {
    }

    /// A list of records or of any other type. It must outlive the grid, which follows it at every refresh.
    template <class T>
    GridSource(std::vector<T>& list)
        : count([&list] { return static_cast<int>(list.size()); }),
          at([&list](int index) { return GridRow(list[index], index); })
    {
    }
    /// A list of records that is kept in another way.
    GridSource(std::function<int()> size, std::function<Record&(int)> record)
        : count(std::move(size)), at([record = std::move(record)](int index) { return GridRow(record(index), index); })
    {
    }

    std::function<Cursor<Row>()> query;
    bool isLive = false;
    /// No row is going to join it. After a change the rows at hand are read again, which spares a search of the table.
    bool isComplete = false;
    std::function<int()> count = [] { return 0; };
    std::function<GridRow(int)> at;
};

} // namespace quendral

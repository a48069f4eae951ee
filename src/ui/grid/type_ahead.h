#pragma once

#include "platform/db/cursor.h"
#include "ui/grid/grid_column.h"

namespace quendral {

class PagedRows;

/// The search as the user types in a column of a grid: the search string, and the row that it leads to.
class TypeAhead {
public:
    /// The search string (zoek: search).
    QString ZoekStr;

    /// Puts the rows in the order of a column. Another column than before starts a new search.
    void enter(PagedRows& rows, const GridColumn& column);
    /// Makes the next `enter` apply its order again.
    void forgetOrder() { m_column = nullptr; }
    /// The column whose order the rows have, or null.
    const GridColumn* column() const { return m_column; }

    void add(const QString& typed);
    /// Takes the last character off, and with it a separator that the mask put before it.
    void erase();
    /// Goes to the first row that begins with the search string, which loses what no row continues with.
    void position(PagedRows& rows);

private:
    bool isSeparator(qsizetype position) const;
    bool seek(Cursor<Row>& rows);
    Key keyFor(const Value& sought) const;

    const GridColumn* m_column = nullptr;
    /// The values of the order's segments before the one that is searched.
    std::vector<Value> m_prefix;
};

} // namespace quendral

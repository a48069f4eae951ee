#pragma once

#include "ui/grid/grid_column.h"
#include "ui/grid/grid_source.h"

namespace quendral {

/// The rows that a grid has at hand, in the order shown, and which of them is current. No widgets.
class GridRows {
public:
    virtual ~GridRows() = default;

    virtual int count() const = 0;
    virtual GridRow at(int position) = 0;
    /// -1 when there are no rows.
    int current() const { return m_current; }
    /// To a position, or to the nearest that there is.
    void setCurrent(int position);
    /// Goes so many rows down, or up, as far as there are any.
    void skip(int distance);

    /// Follows the source, on the same row if that is still there. Unless `force`, only when it may have changed.
    virtual void reload(bool force) = 0;
    virtual void goFirst() { setCurrent(0); }
    virtual void goLast() { setCurrent(count() - 1); }
    /// To the first row that passes; false, without a move, when none does.
    virtual bool locate(const RowFunction<bool>& test) = 0;
    /// To the first row whose text in a column holds this one, in any case, or whose number is this one.
    virtual bool locateValue(const GridColumn& column, const Value& sought);
    /// Orders the view, never the source, and goes to its first row. False when this column cannot order it.
    virtual bool sort(const GridColumn& column, bool descending) = 0;
    /// Has a page or more at hand on either side of a position. That may move all positions.
    virtual void fetchAround(int) {}
    /// Keeps what was changed in the current row.
    virtual void store() {}
    /// The sum of a field over all rows of the source; nothing when the user cancelled it.
    virtual std::optional<Decimal> total(const Field& field) = 0;

protected:
    int m_current = -1;
};

/// A list that the form holds.
class ListRows final : public GridRows {
public:
    explicit ListRows(GridSource source);

    int count() const override;
    GridRow at(int position) override { return m_source.at(m_order[position]); }
    void reload(bool force) override;
    bool locate(const RowFunction<bool>& test) override;
    bool sort(const GridColumn& column, bool descending) override;
    std::optional<Decimal> total(const Field& field) override;

private:
    GridSource m_source;
    /// The index in the list of each position.
    std::vector<int> m_order;
    const GridColumn* m_sortColumn = nullptr;
    bool m_descending = false;
};

} // namespace quendral

#pragma once

#include "ui/grid/grid_rows.h"

#include <deque>
#include <optional>

namespace quendral {

/// A window on the rows of a cursor, which moves by key. It never counts them and never holds them all. In an order
/// that no index serves, the database would sort the whole table for every page on the screen's thread, and the lanes
/// would wait for each: there it takes the ids of all the rows in that order once, from a read beside the screen, and
/// moves through those.
class PagedRows final : public GridRows {
public:
    /// It is empty until the first move. For `isComplete` see GridSource.
    explicit PagedRows(std::function<Cursor<Row>()> query, bool isComplete = false);

    int count() const override { return static_cast<int>(m_window.size()); }
    GridRow at(int position) override { return {m_window[position], -1}; }
    void reload(bool force) override;
    void goFirst() override;
    void goLast() override;
    bool locate(const RowFunction<bool>& test) override;
    bool locateValue(const GridColumn& column, const Value& sought) override;
    bool sort(const GridColumn& column, bool descending) override;
    void fetchAround(int position) override;
    void store() override;
    std::optional<Decimal> total(const Field& field) override;

    /// The rows as the source gives them, before any sorting.
    const Cursor<Row>& source() const { return m_source; }
    /// The rows in the order shown.
    const Cursor<Row>& cursor() const { return m_cursor; }
    /// Shows the source's rows in another order; a move must follow.
    void setOrder(const Index& index);
    void setOrder(const Ordering& ordering);
    /// The row at a position, 0 for none; and the position of a row, -1 when it is not at hand.
    RowId rowIdAt(int position) const;
    int positionOf(RowId row) const;
    /// Makes a row of the cursor the current one.
    void goTo(const Record& row);

private:
    /// False when the user cancelled the sort; the source's order is back then.
    bool applyOrder();
    bool isById() const { return m_ids.has_value(); }
    /// The row at a place in m_ids, unless it has gone or no longer belongs there since.
    std::optional<Row> rowAt(std::size_t place);
    /// Starts the window at the first row from a place on, forward or backward.
    bool startAt(std::size_t place, bool forward);
    void fetchById(int count, bool forward);
    bool read(const std::function<bool()>& move);
    bool rereadWindow();
    bool findAgain(const Row& row, const Cursor<Row>& before);
    bool goToFirstOf(Cursor<Row> rows);
    void startWindow(bool onRow);
    void restart(bool onRow, int before = 0, int after = 0);
    void fetchBefore(int count);
    void fetchAfter(int count);
    void dropFarRows(int position);

    std::function<Cursor<Row>()> m_query;
    bool m_isComplete;
    Cursor<Row> m_source;
    Cursor<Row> m_cursor;
    std::function<void(Cursor<Row>&)> m_reorder;
    std::deque<Row> m_window;
    bool m_holdsFirst = false;
    bool m_holdsLast = false;
    bool m_isReading = false;
    quint64 m_changeCount = 0;
    /// The ids of the rows in the order shown, when no index serves it; the window's rows are at m_places in it.
    std::optional<std::vector<RowId>> m_ids;
    std::deque<std::size_t> m_places;
    QHash<QString, Decimal> m_totals;
};

} // namespace quendral

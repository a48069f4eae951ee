/*
 * Keeps the current position within the rows, and shows a list through m_order, which maps each
 * position to an index in the source. Sorting and reloading rebuild that order and never touch the
 * list; count, at and locate all work through it.
 */
#include "ui/grid/grid_rows.h"

#include <numeric>

namespace quendral {

void GridRows::setCurrent(int position)
{
    m_current = count() == 0 ? -1 : std::clamp(position, 0, count() - 1);
}

void GridRows::skip(int distance)
{
    // One step at a time, because fetchAround may move all positions, m_current included.
    for (const int step = distance < 0 ? -1 : 1; distance != 0; distance -= step) {
        setCurrent(m_current + step);
        fetchAround(m_current);
    }
}

bool GridRows::locateValue(const GridColumn& column, const Value& sought)
{
    return locate([&](const GridRow& row) {
        const Value value = column.valueOf(row);
        return sought.type() == ValueType::Text ? value.toString().contains(sought.text(), Qt::CaseInsensitive)
                                                : value == sought;
    });
}

ListRows::ListRows(GridSource source) : m_source(std::move(source))
{
    reload(true);
}

int ListRows::count() const
{
    // The list may have shrunk since the last refresh, and a dialog may be painting the grid meanwhile.
    const int shown = static_cast<int>(m_order.size());
    // After a shrink m_order may point past the end of the list, so no rows are shown until a
    // reload. Rows that were added wait for it too.
    return m_source.count() < shown ? 0 : shown;
}

void ListRows::reload(bool)
{
    // The row is followed by its index in the list, read before m_order is rebuilt; if the list
    // became shorter, its last row is taken.
    const int index = std::min(m_current < 0 ? 0 : m_order[m_current], m_source.count() - 1);
    m_order.resize(m_source.count());
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sortColumn) {
        std::vector<Value> values;
        for (const int each : m_order)
            values.push_back(m_sortColumn->valueOf(m_source.at(each)));
        // Values 30, 10, 20 give the order 1, 2, 0. Descending swaps the operands, so equal values
        // keep the list's order either way.
        std::ranges::stable_sort(
            m_order, [&](int a, int b) { return m_descending ? values[b] < values[a] : values[a] < values[b]; });
    }
    setCurrent(static_cast<int>(std::ranges::find(m_order, index) - m_order.begin()));
}

bool ListRows::locate(const RowFunction<bool>& test)
{
    for (int position = 0; position < count(); ++position) {
        if (test(at(position))) {
            setCurrent(position);
            return true;
        }
    }
    return false;
}

bool ListRows::sort(const GridColumn& column, bool descending)
{
    // Later reloads sort by this pointer, so the column must outlive its use here.
    m_sortColumn = &column;
    m_descending = descending;
    reload(true);
    goFirst();
    return true;
}

std::optional<Decimal> ListRows::total(const Field& field)
{
    Decimal sum;
    // Throws for a list whose items are no records.
    for (int index = 0; index < m_source.count(); ++index)
        sum += m_source.at(index).record().get(field.name).number();
    return sum;
}

} // namespace quendral

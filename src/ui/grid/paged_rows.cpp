#include "ui/grid/paged_rows.h"

#include "lib/interaction/progress.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QScopedValueRollback>

namespace quendral {

namespace {

/// More rows than a screen shows.
constexpr int page = 64;
/// Rows further than this from both the current row and the rows in view are let go.
constexpr int reach = 4 * page;
/// A sort that ends sooner shows no progress.
constexpr auto quietWhile = std::chrono::milliseconds(400);

/// Whether the database can take the order from an index, rather than sort all the rows for it.
bool indexServes(const TableCursor& rows)
{
    if (rows.index() || rows.ordering().empty())
        return true;
    const Segment& first = rows.ordering().front();
    return std::ranges::any_of(rows.table().indexes(), [&first](const Index& index) {
        return index.condition.isAlways() && !index.segments.empty() && index.segments.front().field == first.field &&
               index.segments.front().folded == first.folded;
    });
}

/// How often long work on the screen's thread lets the lanes and the screen run.
constexpr auto yieldEvery = std::chrono::milliseconds(40);

/// For long work of the screen: lets the lanes run now and then, and shows progress with Cancel once it has lasted a
/// moment.
class Patience {
public:
    explicit Patience(const char* text) : m_text(text)
    {
        m_waited.start();
        m_yielded.start();
    }

    /// False once the user has cancelled.
    bool goOn()
    {
        // Inside a transaction nothing may wait, not even for the lanes.
        if (m_yielded.elapsed() < yieldEvery.count() || inTransaction())
            return true;
        m_yielded.restart();
        if (!m_progress && m_waited.elapsed() > quietWhile.count())
            m_progress.emplace(translated(m_text));
        if (m_progress)
            return m_progress->step();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }

private:
    const char* m_text;
    QElapsedTimer m_waited;
    QElapsedTimer m_yielded;
    std::optional<Progress> m_progress;
};

/// The ids of the rows in the cursor's order, read beside the screen; nothing when the user cancelled.
std::optional<std::vector<RowId>> sortAside(const TableCursor& rows)
{
    Patience patience("Even geduld, bezig met sorteren ...");
    return rows.orderedIds([&patience] { return patience.goOn(); });
}

} // namespace

PagedRows::PagedRows(std::function<Cursor<Row>()> query, bool isComplete)
    : m_query(std::move(query)), m_isComplete(isComplete), m_source(m_query()), m_cursor(m_source)
{
}

void PagedRows::reload(bool force)
{
    if (m_isReading || (!force && m_changeCount == m_source.table().changeCount()))
        return;
    m_totals.clear();
    if (!force && m_isComplete && read([this] { return rereadWindow(); }))
        return;
    const Cursor<Row> before = m_cursor;
    m_source = m_query();
    applyOrder();
    if (m_current < 0)
        return goFirst();
    if (isById()) {
        const RowId current = m_window[m_current].rowId();
        const auto place = std::ranges::find(*m_ids, current);
        const int behind = m_current, ahead = count() - 1 - m_current;
        if (place == m_ids->end() || !startAt(place - m_ids->begin(), true))
            return goFirst();
        fetchById(std::max(ahead, page), true);
        fetchById(std::max(behind, page), false);
        return;
    }
    const bool onRow = read([&] { return findAgain(m_window[m_current], before); });
    restart(onRow, m_current, count() - 1 - m_current);
}

/// A filter may let events through while the cursor moves. What those ask of these rows is ignored.
bool PagedRows::read(const std::function<bool()>& move)
{
    const QScopedValueRollback reading(m_isReading, true);
    return move();
}

/// False when one of its rows no longer belongs there.
bool PagedRows::rereadWindow()
{
    m_changeCount = m_source.table().changeCount();
    return std::ranges::all_of(m_window, [this](Row& row) {
        Row stored = row;
        if (!reread(stored) || !m_cursor.shows(stored))
            return false;
        row = stored;
        return true;
    });
}

/// Puts the cursor on the row, on its neighbour when it has gone, or on the first when others are asked for now.
bool PagedRows::findAgain(const Row& row, const Cursor<Row>& before)
{
    const bool exists = m_cursor.goTo(row.rowId());
    if (exists && m_cursor.shows(*m_cursor))
        return true;
    if (&m_cursor.table() != &before.table() || (exists && before.shows(*m_cursor)))
        return m_cursor.first();
    m_cursor.standOn(row);
    return m_cursor.next() || m_cursor.last();
}

void PagedRows::goFirst()
{
    if (isById()) {
        startAt(0, true);
        m_holdsFirst = true;
        return fetchById(page, true);
    }
    startWindow(read([this] { return m_cursor.first(); }));
    m_holdsFirst = true;
    fetchAfter(page);
}

void PagedRows::goLast()
{
    if (isById()) {
        startAt(m_ids->empty() ? 0 : m_ids->size() - 1, false);
        m_holdsLast = true;
        return fetchById(page, false);
    }
    restart(read([this] { return m_cursor.last(); }));
}

void PagedRows::goTo(const Record& row)
{
    if (isById()) {
        const auto place = std::ranges::find(*m_ids, row.rowId());
        if (place == m_ids->end() || !startAt(place - m_ids->begin(), true))
            return goFirst();
        fetchById(page, true);
        return fetchById(page, false);
    }
    m_cursor.standOn(row);
    restart(true);
}

RowId PagedRows::rowIdAt(int position) const
{
    return position >= 0 && position < count() ? m_window[position].rowId() : 0;
}

int PagedRows::positionOf(RowId row) const
{
    const auto found = std::ranges::find(m_window, row, &Row::rowId);
    return found == m_window.end() ? -1 : static_cast<int>(found - m_window.begin());
}

/// A test that is no condition is tried on each row here, in the order shown. Meanwhile the lanes go on, and after a
/// moment the user may cancel.
bool PagedRows::locate(const RowFunction<bool>& test)
{
    Patience patience("Even geduld, bezig met zoeken ...");
    std::optional<Row> found;
    read([&] {
        const auto passes = [&](Row row) {
            if (test(GridRow(row, -1)))
                found = std::move(row);
            return found.has_value();
        };
        if (isById()) {
            for (std::size_t place = 0; place < m_ids->size() && patience.goOn(); ++place) {
                if (std::optional<Row> row = rowAt(place); row && passes(*row))
                    return true;
            }
            return false;
        }
        Cursor<Row> rows(m_cursor);
        for (bool onRow = rows.first(); onRow && patience.goOn(); onRow = rows.next()) {
            if (passes(*rows))
                return true;
        }
        return false;
    });
    if (found)
        goTo(*found);
    return found.has_value();
}

bool PagedRows::locateValue(const GridColumn& column, const Value& sought)
{
    if (column.fieldName.isEmpty())
        return GridRows::locateValue(column, sought);
    const Field& field = m_cursor.table().field(column.fieldName);
    const bool isText = sought.type() == ValueType::Text;
    Cursor<Row> found =
        Cursor<Row>(m_cursor).where(isText ? upper(field).contains(foldCase(sought.text())) : col(field) == sought);
    if (!isById())
        return goToFirstOf(found);
    // The first in this order is found beside the screen too.
    std::optional<std::vector<RowId>> ids;
    read([&] { return (ids = sortAside(found)).has_value(); });
    if (!ids)
        return false;
    const auto first = std::ranges::find_if(*ids, [&](RowId id) { return found.goTo(id) && found.shows(*found); });
    if (first == ids->end())
        return false;
    goTo(*found);
    return true;
}

bool PagedRows::goToFirstOf(Cursor<Row> rows)
{
    if (!read([&rows] { return rows.first(); }))
        return false;
    goTo(*rows);
    return true;
}

bool PagedRows::sort(const GridColumn& column, bool descending)
{
    if (column.sortField.isEmpty())
        return false;
    // By name, since a source that is asked again may give another table.
    m_reorder = [name = column.sortField, descending](Cursor<Row>& rows) {
        Segment segment(rows.table().field(name));
        segment.descending = descending;
        rows.setOrder({segment});
    };
    if (!applyOrder()) {
        goFirst();
        return false;
    }
    goFirst();
    return true;
}

void PagedRows::setOrder(const Index& index)
{
    m_reorder = [&index](Cursor<Row>& rows) { rows.setOrder(index); };
    applyOrder();
}

void PagedRows::setOrder(const Ordering& ordering)
{
    m_reorder = [ordering](Cursor<Row>& rows) { rows.setOrder(ordering); };
    applyOrder();
}

bool PagedRows::applyOrder()
{
    m_cursor = m_source;
    m_ids.reset();
    if (!m_reorder)
        return true;
    m_reorder(m_cursor);
    m_cursor.addCondition(m_source.selection());
    if (indexServes(m_cursor))
        return true;
    // The window stays as it was while the sort runs, and what the screen asks of it meanwhile is ignored.
    std::optional<std::vector<RowId>> ids;
    read([&] { return (ids = sortAside(m_cursor)).has_value(); });
    m_ids = std::move(ids);
    if (m_ids)
        return true;
    m_reorder = {};
    m_cursor = m_source;
    return false;
}

std::optional<Row> PagedRows::rowAt(std::size_t place)
{
    if (!read([&] { return m_cursor.goTo((*m_ids)[place]); }) || !m_cursor.shows(*m_cursor))
        return std::nullopt;
    return *m_cursor;
}

bool PagedRows::startAt(std::size_t place, bool forward)
{
    m_changeCount = m_source.table().changeCount();
    m_window.clear();
    m_places.clear();
    m_current = -1;
    m_holdsFirst = m_holdsLast = true;
    for (std::size_t at = place; at < m_ids->size(); forward ? ++at : --at) {
        if (std::optional<Row> row = rowAt(at)) {
            m_window.push_back(std::move(*row));
            m_places.push_back(at);
            m_current = 0;
            m_holdsFirst = m_holdsLast = false;
            return true;
        }
        if (at == 0)
            break;
    }
    return false;
}

void PagedRows::fetchById(int count, bool forward)
{
    if (forward ? m_holdsLast : m_holdsFirst)
        return;
    if (m_window.empty())
        return;
    std::size_t at = forward ? m_places.back() : m_places.front();
    while (count > 0 && (forward ? at + 1 < m_ids->size() : at > 0)) {
        forward ? ++at : --at;
        std::optional<Row> row = rowAt(at);
        if (!row)
            continue;
        --count;
        if (forward) {
            m_window.push_back(std::move(*row));
            m_places.push_back(at);
        } else {
            m_window.push_front(std::move(*row));
            m_places.push_front(at);
            ++m_current;
        }
    }
    (forward ? m_holdsLast : m_holdsFirst) = count > 0;
}

/// Leaves only the cursor's row in the window, if it is on one.
void PagedRows::startWindow(bool onRow)
{
    m_changeCount = m_source.table().changeCount();
    m_window.clear();
    m_holdsFirst = m_holdsLast = !onRow;
    m_current = -1;
    if (!onRow)
        return;
    m_window.push_back(*m_cursor);
    m_current = 0;
}

/// Fills the window anew around the cursor's row, with at least so many rows before and after it.
void PagedRows::restart(bool onRow, int before, int after)
{
    startWindow(onRow);
    fetchAfter(std::max(after, page));
    fetchBefore(std::max(before, page));
}

void PagedRows::fetchAround(int position)
{
    if (m_isReading)
        return;
    if (count() - 1 - position < page)
        fetchAfter(page);
    const int offset = position - m_current;
    if (position < page)
        fetchBefore(page);
    dropFarRows(m_current + offset);
}

void PagedRows::fetchBefore(int count)
{
    if (isById())
        return fetchById(count, false);
    if (m_holdsFirst)
        return;
    m_cursor.standOn(m_window.front());
    for (; count > 0 && read([this] { return m_cursor.previous(); }); --count, ++m_current)
        m_window.push_front(*m_cursor);
    m_holdsFirst = count > 0;
}

void PagedRows::fetchAfter(int count)
{
    if (isById())
        return fetchById(count, true);
    if (m_holdsLast)
        return;
    // A cursor that is there already goes on with what it has read ahead, which may have cost a search of the table.
    if (!m_cursor.isOnRow() || m_cursor->rowId() != m_window.back().rowId())
        m_cursor.standOn(m_window.back());
    for (; count > 0 && read([this] { return m_cursor.next(); }); --count)
        m_window.push_back(*m_cursor);
    m_holdsLast = count > 0;
}

void PagedRows::dropFarRows(int position)
{
    for (const int last = std::max(position, m_current) + reach; count() - 1 > last; m_holdsLast = false) {
        m_window.pop_back();
        if (isById())
            m_places.pop_back();
    }
    for (int surplus = std::min(position, m_current) - reach; surplus > 0; --surplus, --m_current) {
        m_window.pop_front();
        if (isById())
            m_places.pop_front();
        m_holdsFirst = false;
    }
}

void PagedRows::store()
{
    update(m_window[m_current]);
}

std::optional<Decimal> PagedRows::total(const Field& field)
{
    reload(false);
    if (!m_totals.contains(field.name)) {
        const Field& summed = m_source.table().own(field);
        Decimal sum;
        Patience patience("Even geduld, bezig met optellen ...");
        bool complete = false;
        // The rows are selected beside the lanes, and added up with pauses for them.
        read([&] {
            complete = Cursor<Row>(m_source).walkAside([&patience] { return patience.goOn(); },
                                                       [&](const Row& row) { sum += row.get(summed).number(); });
            return complete;
        });
        if (!complete)
            return std::nullopt;
        m_totals.insert(field.name, sum);
    }
    return m_totals.value(field.name);
}

} // namespace quendral

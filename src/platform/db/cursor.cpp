#include "platform/db/cursor.h"

#include "platform/base/background.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/stretch.h"
#include "platform/db/errors.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

#include <chrono>
#include <map>
#include <mutex>
#include <span>

namespace quendral {
namespace {

KeyPlace placeOfRow(const Ordering& ordering, const StoredRow& row)
{
    KeyPlace place = placeOf(ordering, row.values);
    place.push_back(row.id);
    return place;
}

/// Holds for the rows at or after a place, or at or before it, going by the segments from `level` on.
Condition reaches(const Ordering& ordering, const KeyPlace& place, std::size_t level, bool after)
{
    if (level >= place.size())
        return {};
    const Segment& segment = ordering[level];
    return (after != segment.descending ? segment >= place[level] : segment <= place[level]) &&
           (segment != place[level] || reaches(ordering, place, level + 1, after));
}

bool hasIndexOn(const Table& table, const Segment& segment)
{
    return std::ranges::any_of(table.indexes(), [&](const Index& index) {
        const Segment& first = index.segments.front();
        return index.condition.isAlways() && first.field->name == segment.field->name && first.folded == segment.folded;
    });
}

} // namespace

/// Hands out the rows of a stretch, which it reads in pages that grow.
class TableCursor::Walk {
public:
    Walk(const Stretch& rows, std::size_t firstPage) : m_rest(rows)
    {
        // When the database may have to search or sort for each page, few large pages are cheaper than many small ones.
        // But no timer runs while a page is read, so the largest are only for an order that no index helps with.
        const bool sorts = !rows.index && !rows.ordering.empty();
        m_pageSize = rows.followsIndex() ? firstPage : sorts ? 128 : 32;
        m_largestPage = rows.followsIndex()                                       ? 128
                        : sorts && !hasIndexOn(rows.table, rows.ordering.front()) ? 8192
                                                                                  : 512;
        m_rest.findShortcut();
        // Each page selects the shortcut's rows again, and there are few of them: they come in few large pages. But a
        // page of whole rows of a wide table is megabytes: one of 8192 such rows outgrew the processor's cache and had
        // the system hand out its memory anew for each walk, which cost more than the statements of smaller pages.
        if (!m_rest.shortcut.isAlways()) {
            constexpr std::size_t valuesInAPage = 256 * 1024;
            const std::size_t columns = (rows.only ? rows.only->size() : rows.table.fields().size()) + 2;
            m_largestPage = std::clamp<std::size_t>(valuesInAPage / columns, 512, 8192);
        }
    }

    /// Null at the end.
    Stored next()
    {
        if (m_taken == m_page.size() && !m_isLastPage)
            readPage();
        m_changeCount = m_rest.table.changeCount();
        m_lastStep = std::chrono::steady_clock::now();
        // The page keeps its rows, to read the next one into those that nobody else holds by then.
        return m_taken < m_page.size() ? m_page[m_taken++] : nullptr;
    }

    bool goesForward() const { return m_rest.forward; }

    /// What was read ahead serves a loop, also one that changes the row it is on. A user who steps on later must see
    /// what other workstations did meanwhile.
    bool isFresh(RowId current) const
    {
        constexpr std::chrono::milliseconds pause{200};
        return !m_rest.table.changedBesides(current, m_changeCount) &&
               std::chrono::steady_clock::now() - m_lastStep < pause;
    }

private:
    void readPage()
    {
        std::vector<Stored> spent = std::move(m_page);
        m_page = m_rest.read(m_pageSize, spent);
        m_taken = 0;
        m_isLastPage = m_page.size() < m_pageSize;
        m_pageSize = std::min(std::max<std::size_t>(m_pageSize * 4, 16), m_largestPage);
        if (m_isLastPage)
            return;
        const KeyPlace last = placeOfRow(m_rest.ordering, *m_page.back());
        if (last == m_rest.start) // A key that does not read back as it is stored would keep us here for ever.
            throw DamagedError(
                QString("%1\n%2, row_id %3").arg(databaseDamaged, m_rest.table.name()).arg(m_page.back()->id));
        m_rest.start = last;
        m_rest.startsAfter = true;
    }

    Stretch m_rest;
    std::vector<Stored> m_page;
    std::size_t m_taken = 0;
    std::size_t m_pageSize;
    std::size_t m_largestPage;
    bool m_isLastPage = false;
    quint64 m_changeCount = 0;
    std::chrono::steady_clock::time_point m_lastStep;
};

TableCursor::TableCursor(const Table& table, const Index* index)
    : m_table(table.share()), m_index(index), m_ordering(index ? index->segments : Ordering())
{
}

void TableCursor::adoptBuffer()
{
    RecordAccess::setTable(buffer(), *m_table);
}

void TableCursor::setOrder(const Index& index)
{
    setOrder(index.segments);
    m_index = index.table == m_table.get() ? &index : &m_table->index(index.name());
}

void TableCursor::setOrder(Ordering ordering)
{
    for (Segment& segment : ordering)
        segment.field = &m_table->own(*segment.field);
    m_index = nullptr;
    m_ordering = std::move(ordering);
    clearRange();
}

void TableCursor::setRange(const Key& from, const Key& to, bool asPrefixes)
{
    m_from = asPrefixes ? placesOfPrefix(m_ordering, from).first : placeOf(m_ordering, from);
    m_to = asPrefixes ? placesOfPrefix(m_ordering, to).second : placeOf(m_ordering, to);
    m_walk.reset();
}

void TableCursor::addCondition(const Condition& condition)
{
    for (const Condition& clause : condition.clauses()) {
        if (const Condition joined = m_condition && clause; fitsInSql(joined))
            m_condition = joined;
        else
            addFilter([clause](const Record& record) { return clause.matches(record); });
    }
    m_walk.reset();
}

void TableCursor::addFilter(RowFilter filter)
{
    if (filter)
        m_filters.push_back(std::move(filter));
}

void TableCursor::showDeleted(bool shown)
{
    m_showDeleted = shown;
    m_walk.reset();
}

Stretch TableCursor::stretch(bool forward) const
{
    return {*m_table,
            m_ordering,
            m_index,
            m_condition,
            m_showDeleted,
            forward,
            forward ? m_from : m_to,
            forward ? m_to : m_from};
}

Stretch TableCursor::stretchBeyond(bool forward) const
{
    Stretch rows = stretch(forward);
    if (m_current)
        rows.narrowStart(placeOfRow(m_ordering, *m_current), true);
    return rows;
}

bool TableCursor::start(const Stretch& rows, std::size_t firstPage)
{
    m_walk.reset(new Walk(rows, firstPage));
    return advance();
}

bool TableCursor::advance()
{
    const std::shared_ptr<Walk> walk = m_walk; // A filter is free to do anything to this cursor.
    while (Stored row = walk->next()) {
        RecordAccess::load(buffer(), row);
        m_current = std::move(row);
        if (passesFilters(buffer()))
            return true;
    }
    leave(walk->goesForward());
    return false;
}

bool TableCursor::passesFilters(const Record& record) const
{
    return std::all_of(m_filters.begin(), m_filters.end(), [&](const RowFilter& passes) { return passes(record); });
}

void TableCursor::leave(bool afterLast)
{
    m_current.reset();
    m_afterLast = afterLast;
    m_walk.reset();
    buffer().resetRecord();
}

namespace {

/// A read on a worker, and what the screen needs to end it.
struct ReadAside {
    std::mutex mutex;
    Connection* connection = nullptr;
    bool ended = false;
    std::vector<RowId> ids;
};

} // namespace

std::optional<std::vector<RowId>> TableCursor::orderedIds(const std::function<bool()>& goOn) const
{
    const std::vector<Sql> statements = stretch(true).idStatements();
    const DatabaseLocation& location = m_table->database().location();
    const auto collect = [](std::vector<RowId>& into) {
        return [&into](const ResultRow& row) { into.push_back(row.integer(0)); };
    };
    std::vector<RowId> ids;
    if (inTransaction() || (location.engine == DatabaseLocation::Engine::Embedded && location.address == inMemory)) {
        for (const Sql& statement : statements)
            m_table->database().connection().run(statement, collect(ids));
        return ids;
    }

    const auto aside = std::make_shared<ReadAside>();
    std::optional<std::exception_ptr> outcome;
    runInBackground(
        [aside, location, statements, collect] {
            std::unique_ptr<Connection> connection = connectForReading(location);
            {
                const std::lock_guard guard(aside->mutex);
                if (aside->ended)
                    return;
                aside->connection = connection.get();
            }
            const auto forget = qScopeGuard([&aside] {
                const std::lock_guard guard(aside->mutex);
                aside->connection = nullptr;
            });
            for (const Sql& statement : statements) {
                if (const std::lock_guard guard(aside->mutex); aside->ended)
                    return;
                connection->run(statement, collect(aside->ids));
            }
        },
        [&outcome](std::exception_ptr failure) { outcome = failure; });
    bool cancelled = false;
    // What `goOn` raises ends the read as a no would, and is raised here once the worker has let go of it.
    std::exception_ptr raised;
    const auto asks = [&goOn, &raised] {
        try {
            return goOn();
        } catch (...) {
            raised = std::current_exception();
            return false;
        }
    };
    // So that `goOn` is asked now and then, whatever else happens meanwhile.
    QTimer asking;
    asking.start(100);
    while (!outcome) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
        if (!cancelled && !outcome && !asks()) {
            cancelled = true;
            const std::lock_guard guard(aside->mutex);
            aside->ended = true;
            if (aside->connection)
                aside->connection->interrupt();
        }
    }
    if (raised)
        std::rethrow_exception(raised);
    if (cancelled)
        return std::nullopt;
    if (*outcome)
        std::rethrow_exception(*outcome);
    return std::move(aside->ids);
}

bool TableCursor::walkAside(const std::function<bool()>& goOn, const std::function<void(Record&)>& use)
{
    const std::optional<std::vector<RowId>> ids = orderedIds(goOn);
    if (!ids)
        return false;
    // A page at a time, each in the order of the ids; a row that has gone or no longer belongs is passed over.
    constexpr std::size_t page = 64;
    std::map<RowId, Stored> read;
    for (std::size_t start = 0; start < ids->size(); start += page) {
        const std::span<const RowId> part = std::span(*ids).subspan(start, std::min(page, ids->size() - start));
        read.clear();
        for (Stored& row : m_table->database().connection().readRows(*m_table, part))
            read.emplace(row->id, std::move(row));
        for (const RowId id : part) {
            const auto found = read.find(id);
            if (found == read.end() || (found->second->deleted && !m_showDeleted))
                continue;
            RecordAccess::load(buffer(), found->second);
            m_current = found->second;
            m_walk.reset();
            if (!shows(buffer()))
                continue;
            if (!goOn())
                return leave(true), false;
            use(buffer());
        }
    }
    leave(true);
    return true;
}

bool TableCursor::first()
{
    return start(stretch(true), 1);
}

bool TableCursor::firstOfAll()
{
    constexpr std::size_t firstPage = 32;
    return start(stretch(true), firstPage);
}

bool TableCursor::last()
{
    return start(stretch(false), 1);
}

bool TableCursor::next()
{
    return step(true);
}

bool TableCursor::previous()
{
    return step(false);
}

bool TableCursor::step(bool forward)
{
    if (!m_current && m_afterLast == forward)
        return false;
    if (m_current && m_walk && m_walk->goesForward() == forward && m_walk->isFresh(m_current->id))
        return advance();
    return start(stretchBeyond(forward), 1);
}

bool TableCursor::seek(const Key& key)
{
    const KeyPlace place = placeOf(m_ordering, key);
    return seekBetween(place, place);
}

bool TableCursor::seekPrefix(const Key& key)
{
    const auto [from, to] = placesOfPrefix(m_ordering, key);
    return seekBetween(from, to);
}

bool TableCursor::seekNear(const Key& key)
{
    return seekBetween(placeOf(m_ordering, key), {});
}

bool TableCursor::seekBetween(const KeyPlace& from, const KeyPlace& to)
{
    Stretch rows = stretch(true);
    rows.narrowStart(from);
    rows.narrowEnd(to);
    const bool found = start(rows, 1);
    if (!to.empty())
        m_walk.reset(); // The next step may go past the key.
    return found;
}

bool TableCursor::goTo(RowId id)
{
    const Stored row = m_table->database().connection().readRow(*m_table, id);
    if (!row || (row->deleted && !m_showDeleted))
        return false;
    RecordAccess::load(buffer(), row);
    m_current = row;
    m_walk.reset();
    return true;
}

void TableCursor::standOn(const Record& record)
{
    const Stored row = RecordAccess::stored(record);
    if (!row || &record.table() != m_table.get())
        throw std::logic_error("A cursor can only stand on a row of its own table");
    buffer().assignFrom(record);
    m_current = row;
    m_walk.reset();
}

bool TableCursor::finds(const Stretch& rows) const
{
    if (m_filters.empty())
        return rows.hasRows();
    Walk walk(rows, 1);
    Row record(*m_table);
    while (const Stored row = walk.next()) {
        RecordAccess::load(record, row);
        if (passesFilters(record))
            return true;
    }
    return false;
}

bool TableCursor::hasNext() const
{
    return !isAfterLast() && finds(stretchBeyond(true));
}

bool TableCursor::hasPrevious() const
{
    return (isOnRow() || isAfterLast()) && finds(stretchBeyond(false));
}

bool TableCursor::isEmpty() const
{
    return !finds(stretch(true));
}

qint64 TableCursor::count() const
{
    if (m_filters.empty())
        return stretch(true).count();
    Cursor<Row> rows(*this);
    qint64 counted = 0;
    for (rows.first(); rows.isOnRow(); rows.next())
        ++counted;
    return counted;
}

Condition TableCursor::selection() const
{
    Condition all = m_index ? m_index->condition : Condition();
    std::size_t level = 0;
    for (; level < std::min(m_from.size(), m_to.size()) && m_from[level] == m_to[level]; ++level)
        all = all && m_ordering[level] == m_from[level];
    return all && reaches(m_ordering, m_from, level, true) && reaches(m_ordering, m_to, level, false) && m_condition;
}

bool TableCursor::shows(const Record& record) const
{
    const KeyPlace place = placeOf(m_ordering, record);
    return (m_showDeleted || !record.isDeleted()) && comparePlaces(m_ordering, m_from, place) <= 0 &&
           comparePlaces(m_ordering, place, m_to) <= 0 && (!m_index || m_index->condition.matches(record)) &&
           m_condition.matches(record) && passesFilters(record);
}

} // namespace quendral

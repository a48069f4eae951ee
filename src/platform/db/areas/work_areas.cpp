/*
 * Keeps cursors under lower-cased aliases and lets free functions seek, test and write through the
 * selected one. The set in use hangs on one static pointer in currentAreas(), which an
 * AreaSnapshot can exchange for another set. A snapshot copies the selected area when it is made,
 * and putBack() later merges that copy with what has happened since. selectedArea() raises an
 * error when nothing is open under the selected alias.
 */
#include "platform/db/areas/work_areas.h"

#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/engine/stretch.h"
#include "platform/db/memory_table.h"

namespace quendral {
namespace {

std::shared_ptr<WorkAreas>& currentAreas()
{
    static std::shared_ptr<WorkAreas> areas = WorkAreas::application();
    return areas;
}

WorkArea& selectedArea()
{
    return currentAreas()->selected();
}

/// Deleted or not.
std::optional<Row> anyRow(const Table& table, RowId id)
{
    Cursor rows = Cursor(table).withDeleted();
    return rows.goTo(id) ? std::optional(*rows) : std::nullopt;
}

void standLike(WorkArea& area, const WorkArea& other)
{
    if (other.isOnRow())
        area.standOn(*other);
    else
        other.isAfterLast() ? area.goAfterLast() : area.goBeforeFirst();
}

void putBack(WorkArea& area, WorkArea was)
{
    // A copy without an order takes the area's present one, or the last assignment would remove
    // it.
    if (was.ordering().empty() && !area.ordering().empty())
        area.index() ? was.setOrder(*area.index()) : was.setOrder(area.ordering());
    if (was.isOnRow()) {
        // No row here means one of two things: the area stands on the same row, so its present
        // record is kept, or the row is gone, so the area's present place is taken. A row that is
        // found replaces the copy's record only if that has no changes.
        const bool stayed = was->rowId() == area->rowId();
        const auto row = stayed ? std::nullopt : anyRow(was.table(), was->rowId());
        if (!row)
            standLike(was, area);
        else if (!was->isChanged())
            was.standOn(*row);
    }
    // Assigned in place, so that references to the area stay valid.
    area = was;
}

void writeSelected(OnConflict onConflict)
{
    if (WorkArea& area = selectedArea(); area.isOnRow())
        update(*area, onConflict);
}

} // namespace

const std::shared_ptr<WorkAreas>& WorkAreas::current()
{
    return currentAreas();
}

const std::shared_ptr<WorkAreas>& WorkAreas::application()
{
    static const auto areas = std::make_shared<WorkAreas>();
    return areas;
}

WorkArea* WorkAreas::find(const QString& alias) const
{
    const auto found = m_areas.find(alias.toLower());
    return found == m_areas.end() ? nullptr : found->second.get();
}

WorkArea& WorkAreas::open(const QString& alias)
{
    if (WorkArea* area = find(alias))
        return *area;
    Cursor rows(tableNamed(alias));
    rows.first();
    return open(alias, rows);
}

WorkArea& WorkAreas::open(const QString& alias, const TableCursor& cursor)
{
    return *(m_areas[alias.toLower()] = std::make_shared<WorkArea>(cursor));
}

void WorkAreas::close(const QString& alias)
{
    // The selected alias stays as it is, so after closing that one selected() raises an error
    // until it is reopened or another is selected.
    m_areas.erase(alias.toLower());
}

WorkArea& WorkAreas::select(const QString& alias)
{
    WorkArea& area = open(alias);
    m_selected = alias.toLower();
    return area;
}

WorkArea& WorkAreas::selected() const
{
    if (WorkArea* area = find(m_selected))
        return *area;
    throw DbError("Er is geen tabel geopend");
}

AreaSnapshot::AreaSnapshot(const QString& alias, std::shared_ptr<WorkAreas> switchTo)
    : m_areas(currentAreas()), m_switched(switchTo != nullptr), m_alias(m_areas->m_selected)
{
    if (const auto found = m_areas->m_areas.find(m_alias); found != m_areas->m_areas.end()) {
        m_area = found->second;
        m_was = *found->second;
    }
    // The switch comes last, so that a table that does not open leaves all as it was.
    if (!alias.isEmpty())
        (switchTo ? switchTo : m_areas)->select(alias);
    if (switchTo)
        currentAreas() = std::move(switchTo);
}

AreaSnapshot::~AreaSnapshot()
{
    guarded([this] { restore(); });
}

void AreaSnapshot::restore()
{
    // Emptied first, so that the destructor does nothing after an earlier RestDBF().
    const auto areas = std::exchange(m_areas, nullptr);
    if (!areas)
        return;
    if (m_switched)
        currentAreas() = areas;
    areas->m_selected = m_alias;
    if (const auto area = m_area.lock())
        putBack(*area, *m_was);
}

WorkArea& xSELECT(const QString& alias)
{
    return currentAreas()->select(alias);
}

bool xSEEK(const Key& key, bool exact, const QString& alias, const QString& tag)
{
    WorkArea& area = alias.isEmpty() ? selectedArea() : currentAreas()->open(alias);
    // The seek runs on a copy, so the area keeps its own order and range. After a miss the copy is
    // past the last row, and the area follows it there.
    WorkArea seeker = area;
    if (alias.isEmpty())
        seeker.clearRange();
    // setOrder() also drops the range, so it is skipped when the tag is already the order in use.
    if (!tag.isEmpty() && &area.table().index(tag) != area.index())
        seeker.setOrder(area.table().index(tag));
    const bool found = exact ? seeker.seek(wholeKey(seeker.ordering(), key)) : seeker.seekPrefix(key);
    standLike(area, seeker);
    return found;
}

bool IfRecord(RowId id)
{
    const WorkArea* area = currentAreas()->find(currentAreas()->selectedAlias());
    // The area's range and filters count for the emptiness test, but not for finding the row.
    return area && !WorkArea(*area).withDeleted().isEmpty() && anyRow(area->table(), id);
}

bool xEOF()
{
    // Already true on the last row: with three rows, standing on the third gives true.
    return !selectedArea().hasNext();
}

bool xBOF()
{
    return !selectedArea().hasPrevious();
}

bool TableEmpty(const QString& alias)
{
    const WorkArea* area = currentAreas()->find(alias);
    return area && area->isEmpty();
}

qint64 xReccount(const QString& table)
{
    return Cursor(tableOfAlias(table)).count();
}

void UpdData()
{
    writeSelected(OnConflict::Raise);
}

void xTableUpdate()
{
    writeSelected(OnConflict::Overwrite);
}

void xInsert(const QString& alias, const Record& values)
{
    WorkArea& area = currentAreas()->open(alias);
    Row row(area.table());
    row.copyFrom(values);
    // The row must be stored first, as standOn() refuses a record without a stored row.
    insert(row);
    area.standOn(row);
}

void CreateCursor(const QString& table, const QString& name)
{
    WorkArea shown = currentAreas()->open(table);
    const MemoryTable copy = MemoryTable::like(shown.table(), name);
    for (const Row& row : shown)
        copy.add(row);
    currentAreas()->open(name, Cursor(copy.table())).first();
}

int xSCAN(const QList<QList<Value>>& rows, const Value& value, int column)
{
    // Columns count from 1, and a row that is too short gives a default Value. A match at index 1
    // is reported as 2, which keeps 0 free for no match.
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.value(column - 1) == value; });
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin()) + 1;
}

const Table& tableOfAlias(const QString& alias)
{
    const WorkArea* area = currentAreas()->find(alias);
    return area ? area->table() : tableNamed(alias);
}

} // namespace quendral

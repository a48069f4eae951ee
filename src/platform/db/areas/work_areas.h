#pragma once

// Cursors that are shared by name, for the few who need that: a form with its dialogs, a report, an expression.
// Ordinary code makes a Cursor of its own and needs none of this.

#include "platform/db/cursor.h"

#include <map>

namespace quendral {

using WorkArea = Cursor<Row>;

/// A set of work areas by alias, one of which is selected. Aliases are case-blind.
class WorkAreas {
public:
    /// The set that the functions below work on: the application's, unless setDBF() has switched to another.
    static const std::shared_ptr<WorkAreas>& current();
    static const std::shared_ptr<WorkAreas>& application();

    /// Null when it is not open.
    WorkArea* find(const QString& alias) const;
    /// Opens the dossier's table of that name, on its first row, when it is not open.
    WorkArea& open(const QString& alias);
    /// Puts a cursor under an alias, in place of the one that was there.
    WorkArea& open(const QString& alias, const TableCursor& cursor);
    void close(const QString& alias);

    WorkArea& select(const QString& alias);
    const QString& selectedAlias() const { return m_selected; }
    /// Raises DbError when no table is open in it.
    WorkArea& selected() const;

private:
    friend class AreaSnapshot;

    std::map<QString, std::shared_ptr<WorkArea>> m_areas;
    QString m_selected;
};

/// Which area was selected, with its order, filters and row. It puts those back at the end of its scope, or earlier
/// through RestDBF().
class [[nodiscard]] AreaSnapshot {
public:
    AreaSnapshot(const QString& alias, std::shared_ptr<WorkAreas> switchTo);
    AreaSnapshot(const AreaSnapshot&) = delete;
    AreaSnapshot& operator=(const AreaSnapshot&) = delete;
    ~AreaSnapshot();

    void restore();

private:
    std::shared_ptr<WorkAreas> m_areas; ///< Null once it has been restored.
    bool m_switched;
    QString m_alias;
    std::weak_ptr<WorkArea> m_area;
    std::optional<WorkArea> m_was;
};

/// Takes a snapshot, then switches to another set of areas and selects an alias, as far as those are given.
inline AreaSnapshot setDBF(const QString& alias = {}, std::shared_ptr<WorkAreas> areas = {})
{
    return {alias, std::move(areas)};
}
/// Skips what is no longer there: a closed area, a row that was packed away. An area that had no order keeps the one
/// it has now.
inline void RestDBF(AreaSnapshot& snapshot)
{
    snapshot.restore();
}

/// Selects an alias, opening its table when needed.
WorkArea& xSELECT(const QString& alias);

/// Seeks the whole key, or the first key that begins with the value. In the selected area it looks beyond the range.
/// With an alias it keeps to the range, and uses the index `tag` for this seek if one is given.
bool xSEEK(const Key& key, bool exact, const QString& alias = {}, const QString& tag = {});

/// Whether the selected table has this row, deleted or not, and its area shows any row at all.
bool IfRecord(RowId id);
/// Whether the selected area has no row after, or before, the one it is on.
bool xEOF();
bool xBOF();
/// Whether the alias is open and shows no row.
bool TableEmpty(const QString& alias);
/// The live rows of a table, whatever its area shows.
qint64 xReccount(const QString& table);

/// Write the changes to the selected area's record. xTableUpdate() overwrites what others changed in the same fields.
void UpdData();
void xTableUpdate();
/// Appends a row with the values of the record's fields of the same names; the area then stands on it.
void xInsert(const QString& alias, const Record& values);
/// Opens as `name` an in-memory copy of the rows that an area shows, in its order.
void CreateCursor(const QString& table, const QString& name);

/// The number, from 1, of the first row whose column is exactly this value, or 0.
int xSCAN(const QList<QList<Value>>& rows, const Value& value, int column = 1);

/// The table that is open under an alias, or else the dossier's table of that name.
const Table& tableOfAlias(const QString& alias);

} // namespace quendral

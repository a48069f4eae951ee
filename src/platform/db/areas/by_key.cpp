/*
 * Reads and updates single rows of tables that are named at run time. Each lookup turns the alias
 * and the tag into an Index and searches it with findWhole(). Both updates go through
 * changeLocked(), which finds, locks, rereads, changes and saves in that order. Only
 * UpdatedFields() looks at a work area's own row.
 */
#include "platform/db/areas/by_key.h"

#include "platform/base/text.h"
#include "platform/db/areas/work_areas.h"
#include "platform/db/data.h"
#include "platform/db/engine/stretch.h"
#include "platform/db/lock.h"

namespace quendral {
namespace {

// Sets `found` in both cases, so a caller need not clear it beforehand.
std::optional<Row> findWhole(const Index& index, const Key& key, bool* found = nullptr)
{
    auto row = find(index, wholeKey(index.segments, key));
    if (found)
        *found = row.has_value();
    return row;
}

UpdateResult changeLocked(const Index& index, const Key& key, const std::function<void(Row&)>& change)
{
    auto row = findWhole(index, key);
    if (!row)
        return UpdateResult::NotFound;
    // Doesn't wait for another holder but reports Locked. The lock object lives until the function
    // returns, so the row is saved while it is held.
    const auto lock = Lock::tryTake(*row);
    if (!lock)
        return UpdateResult::Locked;
    if (!reread(*row)) // Its last holder may have saved between our reading and our locking.
        return UpdateResult::NotFound;
    // The change is made on the reread row. Made before the reread, it would be lost; made on the
    // first reading, it could put back old values in other fields.
    change(*row);
    update(*row, OnConflict::Overwrite);
    return UpdateResult::Updated;
}

} // namespace

Value GetDataField(const QString& table, const QString& tag, const Key& key, const QString& field, bool* found)
{
    const Index& index = tableOfAlias(table).index(tag);
    const Field& wanted = index.table->field(field);
    const auto row = findWhole(index, key, found);
    // `found` tells a missing row from one whose field is really blank.
    return row ? row->getPadded(wanted) : wanted.blank();
}

Row GetDataRecord(const QString& table, const QString& tag, const Key& key, bool* found)
{
    const Index& index = tableOfAlias(table).index(tag);
    if (const auto row = findWhole(index, key, found))
        return *row;
    Row blank(*index.table);
    for (const Field& field : blank.table().fields())
        blank.set(field, field.blank());
    return blank;
}

bool RecordExists(const QString& table, const QString& tag, const Key& key, Row* record)
{
    bool found = false;
    const Row row = GetDataRecord(table, tag, key, &found);
    // Without a match the caller's record is overwritten too, with blanks; it doesn't keep its
    // earlier contents.
    if (record)
        *record = row;
    return found;
}

bool UpdateDataField(const QString& table, const QString& tag, const Key& key, const QString& field, const Value& value)
{
    // Not found and locked both become false here; UpdateDataRecord() keeps them apart.
    return changeLocked(tableOfAlias(table).index(tag), key, [&](Row& row) { row.set(field, value); }) ==
           UpdateResult::Updated;
}

UpdateResult UpdateDataRecord(const QString& table, const Record& record)
{
    const Index* primary = tableOfAlias(table).primaryIndex();
    if (!primary)
        return UpdateResult::NoPrimaryIndex;
    // The key is taken from the record itself, so this can't give a row another primary key: a
    // changed key looks for another row.
    return changeLocked(*primary, primary->keyOf(record), [&](Row& row) { row.copyFrom(record); });
}

QString GetPrimaryIndex(const QString& table)
{
    const Index* primary = tableOfAlias(table).primaryIndex();
    return primary ? primary->name() : QString();
}

// Changes the record in place and returns the same one, so calls can be chained. "Jan  " becomes
// "Jan"; leading blanks and tabs stay.
Record& trim_object(Record& record)
{
    for (const Field& field : record.table().fields()) {
        if (field.valueType() == ValueType::Text)
            record.set(field, trimRight(record.get(field).text()));
    }
    return record;
}

QString UpdatedFields(const QString& alias)
{
    const WorkArea& area = WorkAreas::current()->open(alias);
    QString names;
    // An area that is on no row has nothing to ask for changes, and ends as "GEEN" like an
    // unchanged row.
    if (area.isOnRow()) {
        for (const Field* field : area->changedFields())
            names += field->name + " ; ";
    }
    return names.isEmpty() ? "GEEN" : names;
}

} // namespace quendral

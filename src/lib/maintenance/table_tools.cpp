/*
 * Repairs and inspects whole tables: structure, deleted rows, text, and double or damaged keys.
 * SyncTables and xRecall change the dossier; the others read, though SearchInDBF moves the
 * caller's cursor. The searches for doubles gather row ids in a map by key and fetch the rows
 * afterwards, which puts the result in key order.
 */
#include "lib/maintenance/table_tools.h"

#include "lib/text/characters.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/upkeep/table_upkeep.h"
#include "platform/expr/expression.h"

#include <QScopeGuard>

namespace quendral {
namespace {

using KeyValues = std::vector<Value>;

// A key counts as empty when all its parts are, so one filled part is enough to make it usable.
bool isEmptyKey(const KeyValues& key)
{
    return std::ranges::all_of(key, &Value::isEmpty);
}

bool isDamagedKey(const KeyValues& key)
{
    const auto isIllegal = [](const Value& part) { return part.type() == ValueType::Text && illegalChar(part.text()); };
    return isEmptyKey(key) || std::ranges::any_of(key, isIllegal);
}

void appendRows(std::vector<Row>& rows, const Table& table, std::span<const RowId> ids)
{
    // A row that can no longer be found by its id is left out.
    for (const RowId id : ids) {
        if (const auto row = findById(table, id))
            rows.push_back(*row);
    }
}

} // namespace

void SyncTables(const Table& table)
{
    Database& database = table.database();
    // Remembers whether the caller already had exclusive use, so that the guard below gives back
    // only what this call took. The guard also runs when the update raises.
    const bool wasAlone = database.hasExclusiveUse();
    if (!database.tryExclusiveUse())
        throw LockedError("Het dossier is nog in gebruik door een andere gebruiker");
    const auto letOthersIn = qScopeGuard([&] {
        if (!wasAlone)
            database.endExclusiveUse();
    });
    updateTable(database, table);
    // Looks again after the update, so that a part still lacking raises and does not pass for
    // done.
    if (const QStringList missing = missingParts(database, table); !missing.isEmpty())
        throw DbError(table.name() + ": " + missing.join(", "));
}

qint64 xRecall(const Index& index, const QString& filter)
{
    const Expression wanted = Expression::parse(filter);
    qint64 recalled = 0;
    transaction([&] {
        Cursor<Row> rows = Cursor(*index.table).withDeleted();
        // Goes from last to first, which decides between rows with one key: if rows 5 and 9 are
        // both deleted, 9 is recalled first, and exists then finds the key taken when 5 comes up.
        // The check must therefore be made per row, after the recalls before it.
        for (bool onRow = rows.last(); onRow; onRow = rows.previous()) {
            if (!rows->isDeleted() || !wanted.holds(*rows))
                continue;
            if (const Key key = index.keyOf(*rows); !isEmptyKey(key.values) && !exists(index, key)) {
                recall(*rows);
                ++recalled;
            }
        }
    });
    return recalled;
}

QString SearchInDBF(TableCursor& rows, const QString& text, bool goOn)
{
    // Going on starts after the current row, so the same hit is not returned twice. A cursor that
    // is on no row starts at the first.
    for (bool onRow = goOn && rows.isOnRow() ? rows.next() : rows.first(); onRow; onRow = rows.next()) {
        for (const Field& field : rows.table().fields()) {
            if (field.valueType() == ValueType::Text &&
                rows.record().get(field).text().contains(text, Qt::CaseInsensitive))
                return QString("Record %1 Field %2").arg(rows.record().rowId()).arg(field.name.toUpper());
        }
    }
    return "NOTHING FOUND";
}

std::vector<Row> CheckUnique(const Table& table, const QString& keyExpression)
{
    const Expression key = Expression::parse(keyExpression);
    std::map<Value, std::vector<RowId>> idsByKey;
    for (const Row& row : Cursor(table))
        idsByKey[key.evaluate(row)].push_back(row.rowId());
    std::vector<Row> duplicates;
    // Every list holds at least one id, since a key enters the map together with its first row, so
    // subspan(1) is within range. Ids 3, 7 and 9 under one key give rows 7 and 9.
    for (const auto& [value, ids] : idsByKey)
        appendRows(duplicates, table, std::span(ids).subspan(1));
    return duplicates;
}

QString ReturnFields(const Table& table)
{
    QString names;
    for (const Field& field : table.fields())
        names += u',' + field.name.toUpper();
    return names;
}

std::vector<Row> suspectRows(const Table& table)
{
    const Index* primary = table.primaryIndex();
    if (!primary || (primary->segments.size() == 1 && primary->segments[0].field->valueType() != ValueType::Text))
        return {};

    // The index itself may be what is missing or damaged, so the rows are read without it.
    std::map<KeyValues, std::vector<RowId>> idsByKey;
    const Cursor<Row> indexed(*primary);
    for (const Row& row : Cursor(table)) {
        // A row that the index does not show counts only if its key is damaged; otherwise it could
        // make a sound row look like a double.
        if (const KeyValues key = primary->keyOf(row).values; indexed.shows(row) || isDamagedKey(key))
            idsByKey[key].push_back(row.rowId());
    }
    std::vector<Row> suspects;
    for (const auto& [key, ids] : idsByKey) {
        // Unlike CheckUnique this returns the first row of a double key as well, as any of them
        // may be the wrong one.
        if (ids.size() > 1 || isDamagedKey(key))
            appendRows(suspects, table, ids);
    }
    return suspects;
}

} // namespace quendral

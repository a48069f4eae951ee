/*
 * Runs the upkeep over whole databases by calling the functions for one table in turn, and copies
 * or compares two databases. Cursors read from the current database, so copying and comparing set
 * it with UseDatabase for as long as they read. Copying takes exclusive use of the source,
 * migrates both sides and then fills the target in one transaction, so that a failure in one table
 * undoes the others too.
 */
#include "platform/db/upkeep/upkeep.h"

#include "platform/db/cursor.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/errors.h"
#include "platform/db/upkeep/migration.h"
#include "platform/db/upkeep/table_upkeep.h"

#include <QScopeGuard>

namespace quendral {
namespace {

void copyRows(const Table& table, Database& source, Connection& target)
{
    // Rows marked deleted count here as well, since their ids could clash with those of the copied
    // rows.
    if (target.readInteger(target.sql() << "SELECT 1 FROM " << table << " LIMIT 1"))
        throw DbError("De nieuwe databank is niet leeg\n" + table.name());
    const UseDatabase use(source);
    RowId last = 0;
    for (const Row& row : Cursor(table).withDeleted())
        last = target.insertRow(row, row.rowId(), row.isDeleted());
    continueIdsAfter(target, table, last);
}

bool sameRow(const Row& a, const Row& b)
{
    const auto sameValue = [&](const Field& field) { return a.get(field) == b.get(field); };
    return a.rowId() == b.rowId() && a.isDeleted() == b.isDeleted() &&
           std::ranges::all_of(a.table().fields(), sameValue);
}

bool sameRows(const Table& table, Database& first, Database& second)
{
    constexpr std::size_t pageSize = 1000;
    const auto nextPage = [](Database& database, Cursor<Row>& rows) {
        const UseDatabase use(database);
        std::vector<Row> page;
        // The size is tested first: calling next() on a full page would step past a row that then
        // belongs to no page.
        while (page.size() < pageSize && rows.next())
            page.push_back(*rows);
        return page;
    };
    Cursor<Row> left = Cursor(table).withDeleted(), right = left;
    // After exactly 1000 rows the left cursor is not yet past its end, so a second round compares
    // its empty page with what the right one has left and finds a row 1001 there. Pages of
    // different sizes are unequal at once.
    while (!left.isAfterLast()) {
        if (!std::ranges::equal(nextPage(first, left), nextPage(second, right), sameRow))
            return false;
    }
    return true;
}

} // namespace

QStringList checkIntegrity(Database& database, const TableProgress& progress)
{
    QStringList problems;
    forEachTable(database.schema(), progress, [&](const Table& table) {
        const QStringList missing = missingParts(database, table);
        // Damage is only looked for when no part is missing, so an absent table is not queried.
        for (const QString& problem : missing.isEmpty() ? damageOf(database, table) : missing)
            problems << table.name() + ": " + problem;
    });
    return problems;
}

void reindex(Database& database, const TableProgress& progress)
{
    // REINDEX fails on a table that does not exist, so the missing ones are made first.
    database.migrate(true);
    forEachTable(database.schema(), progress, [&](const Table& table) { reindexTable(database, table); });
}

qint64 pack(Database& database, const TableProgress& progress)
{
    qint64 packed = 0;
    forEachTable(database.schema(), progress, [&](const Table& table) { packed += packTable(database, table); });
    // Comes after the transactions of the tables, since VACUUM cannot run inside one.
    giveSpaceBack(database);
    return packed;
}

void giveSpaceBack(Database& database)
{
    if (Connection& connection = database.connection(); database.hasExclusiveUse())
        connection.execute(connection.dialect() == Dialect::SQLite ? "VACUUM" : "VACUUM FULL ANALYZE");
}

void copyDatabase(Database& source, Database& target, const TableProgress& progress)
{
    const bool wasExclusive = source.hasExclusiveUse();
    if (!source.tryExclusiveUse())
        throw LockedError("Het dossier is nog in gebruik door een andere gebruiker");
    // Set up only once exclusive use was obtained, and it works on an exception too. A caller that
    // had exclusive use beforehand keeps it.
    const auto letOthersIn = qScopeGuard([&] {
        if (!wasExclusive)
            source.endExclusiveUse();
    });
    source.migrate();
    target.migrate();
    target.transactions().run([&] {
        forEachTable(source.schema(), progress,
                     [&](const Table& table) { copyRows(table, source, target.connection()); });
    });
    // PostgreSQL's planner has no fresh statistics on rows that were just loaded.
    if (target.connection().dialect() == Dialect::PostgreSQL)
        target.connection().execute("ANALYZE");
}

QStringList differingTables(Database& first, Database& second)
{
    QStringList names;
    for (const Table* table : first.schema().tables()) {
        if (!sameRows(*table, first, second))
            names << table->name();
    }
    return names;
}

} // namespace quendral

#include "platform/db/upkeep/upkeep.h"

#include "platform/db/cursor.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/errors.h"
#include "platform/db/upkeep/definitions.h"
#include "platform/db/upkeep/migration.h"

#include <QScopeGuard>

namespace quendral {
namespace {

void forEachTable(Database& database, const TableProgress& progress, const std::function<void(const Table&)>& work)
{
    const auto tables = database.schema().tables();
    for (int done = 0; const Table* table : tables) {
        if (progress)
            progress(*table, done++, static_cast<int>(tables.size()));
        work(*table);
    }
}

QStringList missingParts(Connection& connection, const Table& table)
{
    const auto columns = readColumns(connection, table);
    if (columns.isEmpty())
        return {"de tabel ontbreekt"};
    QStringList problems;
    for (const Field& field : table.fields()) {
        if (columns.value(field.name) != columnType(connection.dialect(), field.type))
            problems << QString("veld %1 ontbreekt of heeft een ander type").arg(field.name);
    }
    const QStringList indexes = readIndexNames(connection, table);
    for (const auto& [name, definition] : indexDefinitions(connection.dialect(), table)) {
        if (!indexes.contains(name))
            problems << QString("index %1 ontbreekt").arg(name);
    }
    return problems;
}

QStringList damageOf(Connection& connection, const Table& table)
{
    if (connection.dialect() == Dialect::PostgreSQL) {
        // The server checks each page that it reads.
        connection.run(connection.sql() << "SELECT sum(length(whole_row::text)) FROM " << table << " whole_row");
        return {};
    }
    QStringList findings = connection.readTexts(connection.sql() << "PRAGMA integrity_check(" << table << ")");
    findings.removeAll("ok");
    return findings;
}

void copyRows(const Table& table, Database& source, Connection& target)
{
    if (target.readInteger(target.sql() << "SELECT 1 FROM " << table << " LIMIT 1"))
        throw DbError("De nieuwe databank is niet leeg\n" + table.name());
    const UseDatabase use(source);
    RowId last = 0;
    for (const Row& row : Cursor(table).withDeleted())
        last = target.insertRow(row, row.rowId(), row.isDeleted());
    if (last > 0 && target.dialect() == Dialect::PostgreSQL) {
        Sql goOn = target.sql();
        (goOn << "SELECT setval(pg_get_serial_sequence(quote_ident(").bind(table.name()) << "),";
        target.run((goOn.bind(idColumn) << "),").bind(last) << ")");
    }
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
        while (page.size() < pageSize && rows.next())
            page.push_back(*rows);
        return page;
    };
    Cursor<Row> left = Cursor(table).withDeleted(), right = left;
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
    forEachTable(database, progress, [&](const Table& table) {
        QStringList found;
        try {
            found = missingParts(database.connection(), table);
            if (found.isEmpty())
                found = damageOf(database.connection(), table);
        } catch (const DamagedError& error) {
            found << error.message();
        }
        for (const QString& problem : found)
            problems << table.name() + ": " + problem;
    });
    return problems;
}

void reindex(Database& database, const TableProgress& progress)
{
    database.migrate(true);
    forEachTable(database, progress, [&](const Table& table) {
        Connection& connection = database.connection();
        connection.run(connection.sql() << (connection.dialect() == Dialect::SQLite ? "REINDEX " : "REINDEX TABLE ")
                                        << table);
    });
}

qint64 pack(Database& database, const TableProgress& progress)
{
    qint64 packed = 0;
    forEachTable(database, progress, [&](const Table& table) {
        database.transactions().run([&] {
            Connection& connection = database.connection();
            connection.run(connection.sql() << "DELETE FROM " << table << " WHERE " << deletedColumn << " RETURNING 1",
                           [&](const ResultRow&) { ++packed; });
            database.transactions().noteChange(table, 0);
        });
    });
    if (database.hasExclusiveUse())
        database.connection().execute(database.connection().dialect() == Dialect::SQLite ? "VACUUM"
                                                                                         : "VACUUM FULL ANALYZE");
    return packed;
}

void copyDatabase(Database& source, Database& target, const TableProgress& progress)
{
    const bool wasExclusive = source.hasExclusiveUse();
    if (!source.tryExclusiveUse())
        throw LockedError("Het dossier is nog in gebruik door een andere gebruiker");
    const auto letOthersIn = qScopeGuard([&] {
        if (!wasExclusive)
            source.endExclusiveUse();
    });
    source.migrate();
    target.migrate();
    target.transactions().run([&] {
        forEachTable(source, progress, [&](const Table& table) { copyRows(table, source, target.connection()); });
    });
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

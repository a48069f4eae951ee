/*
 * Checks, updates, reindexes, packs and salvages one table at a time, on SQLite or PostgreSQL.
 * Checking compares the table with its declaration and reads it through for damage, where a
 * DamagedError becomes a finding instead of passing on. Salvaging first tries the ids one by one
 * and then, when something could not be read, rebuilds the table from the list of readable rows
 * inside one transaction. The statements differ by dialect, while making tables and indexes and
 * setting the id counter is left to the migration functions.
 */
#include "platform/db/upkeep/table_upkeep.h"

#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/errors.h"
#include "platform/db/upkeep/definitions.h"
#include "platform/db/upkeep/migration.h"

namespace quendral {
namespace {

// The name that the damaged table bears while its successor is filled. No declared table may have
// it.
constexpr char damagedTable[] = "quendral_damaged";

// The id and the deleted mark come first, so the list is never empty and a copied row keeps both.
std::string columnList(const Table& table, bool withMemos)
{
    std::string list = std::string(idColumn) + ',' + deletedColumn;
    for (const Field& field : table.fields()) {
        if (withMemos || field.type != FieldType::Memo)
            list += ',' + sqlName(field.name);
    }
    return list;
}

/// The highest id that was handed out, which is known even when the last rows cannot be read.
RowId lastIdOf(Connection& connection, const Table& table)
{
    Sql select = connection.sql();
    if (select.isFor(Dialect::SQLite))
        return connection.readInteger((select << "SELECT seq FROM sqlite_sequence WHERE name=").bind(table.name()));
    (select << "SELECT pg_sequence_last_value(pg_get_serial_sequence(quote_ident(").bind(table.name()) << "),";
    // pg_get_serial_sequence() parses its first argument as an identifier, hence quote_ident(),
    // but takes the column name literally.
    return connection.readInteger(select.bind(idColumn) << "))");
}

enum class Reading { Read, Absent, Damaged };

Reading tryToRead(Connection& connection, const Table& table, const std::string& columns, RowId id)
{
    // Stays Absent when the query succeeds without a row, as for an id whose row was taken out for
    // good.
    Reading outcome = Reading::Absent;
    Sql select = connection.sql();
    select << "SELECT " << columns << " FROM " << table << " WHERE " << idColumn << "=";
    try {
        connection.run(select.bind(id), [&](const ResultRow&) { outcome = Reading::Read; });
    } catch (const DamagedError&) {
        return Reading::Damaged;
    }
    return outcome;
}

/// SQLite reads all of a table to drop it, so it is only told to forget this one; packing frees its pages.
void discardDamagedTable(Connection& connection)
{
    if (connection.dialect() == Dialect::PostgreSQL)
        return connection.run(connection.sql() << "DROP TABLE " << damagedTable);
    // SQLite refuses writes to sqlite_schema until this is on. RESET turns it off again and makes
    // the connection read the schema anew, so that it forgets the deleted table.
    connection.execute("PRAGMA writable_schema=ON");
    // tbl_name also matches the entries of indexes on the table, which have to go with it.
    connection.run((connection.sql() << "DELETE FROM sqlite_schema WHERE tbl_name=").bind(damagedTable));
    connection.run((connection.sql() << "DELETE FROM sqlite_sequence WHERE name=").bind(damagedTable));
    connection.execute("PRAGMA writable_schema=RESET");
}

/// The id of a row, and those of its columns that can be read.
using Readable = std::vector<std::pair<RowId, const std::string*>>;

void rebuild(Connection& connection, const Table& table, const Readable& rows, RowId lastId)
{
    // A renamed table keeps its indexes, and both engines want index names to be unique beyond one
    // table, so createTable() could not make them while the old ones exist.
    for (const QString& name : readIndexNames(connection, table))
        connection.execute("DROP INDEX " + sqlName(name));
    connection.run(connection.sql() << "ALTER TABLE " << table << " RENAME TO " << damagedTable);
    createTable(connection, table);
    // One statement a row, found by its id, because each row has its own list of columns and a
    // scan of the whole table would run into the damage.
    for (const auto& [id, columns] : rows) {
        Sql copy = connection.sql();
        copy << "INSERT INTO " << table << "(" << *columns << ") SELECT " << *columns << " FROM " << damagedTable;
        connection.run((copy << " WHERE " << idColumn << "=").bind(id));
    }
    // Taken from the old counter and not from the highest id copied: when row 10 was the last and
    // is lost, the next row still gets 11.
    continueIdsAfter(connection, table, lastId);
    discardDamagedTable(connection);
}

} // namespace

QStringList missingParts(Database& database, const Table& table)
{
    Connection& connection = database.connection();
    const auto columns = readColumns(connection, table);
    if (columns.isEmpty())
        return {"de tabel ontbreekt"};
    QStringList problems;
    for (const Field& field : table.fields()) {
        // value() gives an empty text for an absent column, so one comparison covers both a
        // missing field and a wrong type.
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

QStringList damageOf(Database& database, const Table& table)
{
    Connection& connection = database.connection();
    try {
        // Casting the whole row to text makes PostgreSQL fetch long values that are stored outside
        // the row too, which counting the rows would not do.
        if (connection.dialect() == Dialect::PostgreSQL) {
            // The server checks each page that it reads.
            connection.run(connection.sql() << "SELECT sum(length(whole_row::text)) FROM " << table << " whole_row");
            return {};
        }
        QStringList findings = connection.readTexts(connection.sql() << "PRAGMA integrity_check(" << table << ")");
        // SQLite answers with a single "ok" when it finds nothing wrong, and that is no finding.
        findings.removeAll("ok");
        return findings;
    } catch (const DamagedError& error) {
        return {error.message()};
    }
}

void updateTable(Database& database, const Table& table)
{
    const auto migrate = [&](bool uniqueness) {
        database.transactions().run([&] { migrateTable(database.connection(), table, uniqueness); });
    };
    // Each attempt has a transaction of its own, since PostgreSQL refuses further statements in
    // one that has failed.
    try {
        migrate(true);
    } catch (const DuplicateError&) {
        migrate(false);
    }
    Table::noteOtherDatabase();
}

void reindexTable(Database& database, const Table& table)
{
    Connection& connection = database.connection();
    connection.run(connection.sql() << (connection.dialect() == Dialect::SQLite ? "REINDEX " : "REINDEX TABLE ")
                                    << table);
}

qint64 packTable(Database& database, const Table& table)
{
    qint64 packed = 0;
    database.transactions().run([&] {
        Connection& connection = database.connection();
        // RETURNING yields one row for each deleted row, so the callback counts exactly what this
        // statement removed.
        connection.run(connection.sql() << "DELETE FROM " << table << " WHERE " << deletedColumn << " RETURNING 1",
                       [&](const ResultRow&) { ++packed; });
        database.transactions().noteChange(table, 0);
    });
    return packed;
}

Salvage salvageTable(Database& database, const Table& table)
{
    Connection& connection = database.connection();
    // The list of rows points to these two strings, so they must stay in place until rebuild() is
    // done.
    const std::string all = columnList(table, true), withoutMemos = columnList(table, false);
    const RowId lastId = lastIdOf(connection, table);

    // The trying is done beforehand, since a read that fails would spoil the transaction.
    Salvage counts;
    Readable rows;
    // Absent ids count nowhere. With lastId 5, row 2 absent, only the memos of 3 unreadable and 4
    // unreadable altogether, the counts are 2 whole, 1 without memos and 1 lost, and rebuild()
    // copies 1, 3 and 5.
    for (RowId id = 1; id <= lastId; ++id) {
        const Reading reading = tryToRead(connection, table, all, id);
        if (reading == Reading::Read) {
            rows.emplace_back(id, &all);
            ++counts.whole;
        } else if (reading == Reading::Damaged && tryToRead(connection, table, withoutMemos, id) == Reading::Read) {
            rows.emplace_back(id, &withoutMemos);
            ++counts.withoutMemos;
        } else if (reading == Reading::Damaged) {
            ++counts.lost;
        }
    }
    if (counts.withoutMemos + counts.lost > 0) {
        database.transactions().run([&] { rebuild(connection, table, rows, lastId); });
        Table::noteOtherDatabase();
    }
    return counts;
}

} // namespace quendral

/*
 * Brings a database's tables in line with the declared schema and records which declarations were
 * applied. `migrateSchema()` claims the schema, refuses a newer database, migrates table after
 * table and writes the stamp last. For each table, missing columns are added, columns of another
 * type are replaced with their values carried over, and indexes are matched by name. Columns that
 * no field declares are left alone.
 */
#include "platform/db/upkeep/migration.h"

#include "platform/base/log.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/lock_table.h"
#include "platform/db/errors.h"
#include "platform/db/upkeep/definitions.h"

namespace quendral {
namespace {

/// Its one row holds the version and the stamp of the declarations that were last applied.
constexpr char stampTable[] = "quendral_schema";

// Maps each column's name to its type. A table that does not exist gives an empty map, since both
// queries then return no rows, and callers take that as the sign that it is missing. On PostgreSQL
// the NULL modifier leaves widths out of the type, so a width alone never looks like a change.
QHash<QString, QString> readColumns(Connection& connection, const QString& table)
{
    Sql select = connection.sql();
    if (select.isFor(Dialect::SQLite))
        (select << "SELECT name, lower(type) FROM pragma_table_info(").bind(table) << ")";
    else
        (select << "SELECT attname, format_type(atttypid, NULL) FROM pg_attribute"
                   " WHERE attnum > 0 AND NOT attisdropped AND attrelid = to_regclass(quote_ident(")
                .bind(table)
            << "))";
    QHash<QString, QString> columns;
    connection.run(select, [&](const ResultRow& row) { columns.insert(row.string(0), row.string(1)); });
    return columns;
}

void addColumn(Connection& connection, const Table& table, const Field& field)
{
    connection.run(connection.sql() << "ALTER TABLE " << table << " ADD COLUMN "
                                    << columnDefinition(connection.dialect(), field));
}

/// What a column of another type held, as far as the field can hold it.
std::optional<Value> carriedOver(const Field& field, QString text, const QString& oldType)
{
    // The text of a boolean depends on the database: "true" or "1" becomes 1, anything else, an
    // empty text included, becomes 0.
    if (oldType == "boolean")
        text = text == "true" || text == "1" ? "1" : "0";
    if (text == "-infinity")
        text.clear();
    // A timestamp going into a date field keeps its day and drops its time.
    if (field.type == FieldType::Date && oldType.startsWith("timestamp"))
        return DateTime::fromIso(text).date();
    const auto value = Value::parse(field.valueType(), text);
    // A text that does not parse, or a number outside what the field holds, gives nothing; the old
    // column still has it.
    if (!value || (value->type() == ValueType::Number && !field.holds(value->number())))
        return std::nullopt;
    return field.fit(*value);
}

/// The old column stays under another name, since not every value need survive the change.
void changeType(Connection& connection, const Table& table, const Field& field, const QHash<QString, QString>& columns)
{
    // The name must be free in the database and among the declared fields, one of which may yet be
    // added. For `price`, with `price_old` taken, it becomes `price_old_`.
    QString kept = field.name + "_old";
    while (columns.contains(kept) || table.findField(kept))
        kept += '_';
    connection.run(connection.sql() << "ALTER TABLE " << table << " RENAME COLUMN " << sqlName(field.name) << " TO "
                                    << sqlName(kept));
    addColumn(connection, table, field);

    // The values are gathered first, so that no update runs while the select is still delivering
    // rows.
    std::vector<std::pair<RowId, Value>> values;
    const Sql select = connection.sql() << "SELECT " << idColumn << ", CAST(" << sqlName(kept) << " AS text) FROM "
                                        << table;
    // `columns` was read before the rename, so it still gives the old type under the field's name.
    connection.run(select, [&](const ResultRow& row) {
        if (const auto value = carriedOver(field, row.string(1), columns[field.name]))
            values.emplace_back(row.integer(0), *value);
    });
    for (const auto& [id, value] : values) {
        Sql update = connection.sql();
        (update << "UPDATE " << table << " SET " << sqlName(field.name) << "=").bind(value);
        connection.run((update << " WHERE " << idColumn << "=").bind(id));
    }
    logInfo(QString("%1.%2 changed type; its old values are in %3").arg(table.name(), field.name, kept));
}

void writeStamp(Connection& connection, const Schema& schema)
{
    connection.run(connection.sql() << "CREATE TABLE IF NOT EXISTS " << stampTable << "(version bigint, stamp text)");
    // Emptying the table before the insert keeps it at one row.
    connection.run(connection.sql() << "DELETE FROM " << stampTable);
    Sql insert = connection.sql();
    (insert << "INSERT INTO " << stampTable << " VALUES(").bind(schema.version) << ",";
    connection.run(insert.bind(schema.stamp) << ")");
}

} // namespace

QHash<QString, QString> readColumns(Connection& connection, const Table& table)
{
    return readColumns(connection, table.name());
}

QStringList readIndexNames(Connection& connection, const Table& table)
{
    Sql select = connection.sql();
    select << (select.isFor(Dialect::SQLite)
                   ? "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = "
                   : "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = ");
    QStringList names = connection.readTexts(select.bind(table.name()));
    // Indexes without the prefix drop out here, which keeps `migrateTable()` from dropping them.
    names.removeIf([](const QString& name) { return !name.startsWith(indexPrefix); });
    return names;
}

SchemaState readSchemaState(Connection& connection, const Schema& schema)
{
    // Stays so when the stamp table is missing, and also when it has no row.
    SchemaState state = SchemaState::Empty;
    if (readColumns(connection, stampTable).isEmpty())
        return state;
    connection.run(connection.sql() << "SELECT version, stamp FROM " << stampTable, [&](const ResultRow& row) {
        // The version is judged before the stamp: a higher one means Newer even if the stamps
        // agree. With an equal or lower version, only the stamp decides between Current and
        // Outdated.
        if (row.integer(0) > schema.version)
            state = SchemaState::Newer;
        else
            state = row.text(1) == schema.stamp ? SchemaState::Current : SchemaState::Outdated;
    });
    return state;
}

void migrateTable(Connection& connection, const Table& table, bool uniqueness)
{
    const auto columns = readColumns(connection, table.name());
    if (columns.isEmpty())
        return createTable(connection, table);

    bool indexesStand = true;
    for (const Field& field : table.fields()) {
        if (!columns.contains(field.name)) {
            addColumn(connection, table, field);
        } else if (columns[field.name] != columnType(connection.dialect(), field.type)) {
            changeType(connection, table, field, columns);
            indexesStand = false; // They followed the old column.
        }
    }

    // Starts as all the declared indexes. Each one found in the database is struck off and kept;
    // one found but not declared is dropped, and what remains is created. After a change of type
    // nothing is struck off, so every prefixed index is dropped and all declared ones are made
    // anew.
    auto missing = indexDefinitions(connection.dialect(), table);
    for (const QString& name : readIndexNames(connection, table)) {
        if (!indexesStand || !missing.erase(name))
            connection.execute("DROP INDEX " + sqlName(name));
    }
    for (const auto& [name, definition] : missing) {
        // Without `uniqueness`, missing unique indexes are left out, so rows with duplicate keys
        // do not stop the migration.
        if (uniqueness || !definition.starts_with("CREATE UNIQUE"))
            connection.execute(definition);
    }
}

void forEachTable(const Schema& schema, const TableProgress& progress, const std::function<void(const Table&)>& work)
{
    const auto tables = schema.tables();
    for (int done = 0; const Table* table : tables) {
        // Reported before the work on a table, so with three tables the count runs 0, 1, 2 and
        // never reaches 3.
        if (progress)
            progress(*table, done++, static_cast<int>(tables.size()));
        work(*table);
    }
}

void continueIdsAfter(Connection& connection, const Table& table, qint64 last)
{
    // SQLite has no sequence to set, and PostgreSQL's would refuse 0, its lowest value being 1 by
    // default. With `last` at 41, the next id is 42.
    if (last == 0 || connection.dialect() == Dialect::SQLite)
        return;
    Sql goOn = connection.sql();
    (goOn << "SELECT setval(pg_get_serial_sequence(quote_ident(").bind(table.name()) << "),";
    connection.run((goOn.bind(idColumn) << "),").bind(last) << ")");
}

void migrateSchema(Connection& connection, const Schema& schema, const TableProgress& progress)
{
    // Claimed before the state is read, so that a second program starting at the same time waits
    // and then sees what the first one left.
    connection.claim(LockTable::keyOf(stampTable));
    if (readSchemaState(connection, schema) == SchemaState::Newer)
        throw NewerDatabaseError("Het dossier is bijgewerkt door een nieuwere versie van het programma");
    forEachTable(schema, progress, [&](const Table& table) { migrateTable(connection, table); });
    // Written only after every table is done, so a migration that raises halfway is not recorded
    // as applied.
    writeStamp(connection, schema);
}

void createTable(Connection& connection, const Table& table)
{
    connection.execute(tableDefinition(connection.dialect(), table));
    for (const auto& [name, definition] : indexDefinitions(connection.dialect(), table))
        connection.execute(definition);
}

} // namespace quendral

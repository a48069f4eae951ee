#pragma once

#include "platform/db/database.h"

#include <QHash>
#include <QStringList>

namespace quendral {

class Table;

SchemaState readSchemaState(Connection& connection, const Schema& schema);

/// Brings all tables in line with their declarations, inside the caller's transaction.
void migrateSchema(Connection& connection, const Schema& schema, const TableProgress& progress);

/// The same for one table. Without `uniqueness`, a unique index that it lacks is left out.
void migrateTable(Connection& connection, const Table& table, bool uniqueness = true);

/// Calls `work` for each table, in the order of their names.
void forEachTable(const Schema& schema, const TableProgress& progress, const std::function<void(const Table&)>& work);

/// Makes the table's next row id follow this one, after rows were inserted with ids of their own.
void continueIdsAfter(Connection& connection, const Table& table, qint64 last);

/// Makes a table with its indexes.
void createTable(Connection& connection, const Table& table);

/// The names of a table's columns with their types, and of the indexes that the program made for it.
QHash<QString, QString> readColumns(Connection& connection, const Table& table);
QStringList readIndexNames(Connection& connection, const Table& table);

} // namespace quendral

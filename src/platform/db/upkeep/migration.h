#pragma once

#include "platform/db/database.h"

#include <QHash>
#include <QStringList>

namespace quendral {

class Table;

SchemaState readSchemaState(Connection& connection, const Schema& schema);

/// Brings all tables in line with their declarations, inside the caller's transaction.
void migrateSchema(Connection& connection, const Schema& schema);

/// Makes a table with its indexes.
void createTable(Connection& connection, const Table& table);

/// The names of a table's columns with their types, and of the indexes that the program made for it.
QHash<QString, QString> readColumns(Connection& connection, const Table& table);
QStringList readIndexNames(Connection& connection, const Table& table);

} // namespace quendral

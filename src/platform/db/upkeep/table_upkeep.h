#pragma once

// The upkeep of one table. upkeep.h has the same for a whole database.

#include "platform/db/database.h"

#include <QStringList>

namespace quendral {

/// The columns and indexes of its declaration that the database lacks.
QStringList missingParts(Database& database, const Table& table);

/// Reads all of it, and describes what is damaged.
QStringList damageOf(Database& database, const Table& table);

/// Adds what missingParts() lists, but no unique index while duplicate keys stand in the way of one.
void updateTable(Database& database, const Table& table);

void reindexTable(Database& database, const Table& table);

/// Takes the deleted rows out for good, and says how many.
qint64 packTable(Database& database, const Table& table);

/// How many rows came through salvageTable(), and how.
struct Salvage {
    qint64 whole = 0;
    qint64 withoutMemos = 0;
    qint64 lost = 0;
};

/// Makes a damaged table anew from the rows that can still be read, in one transaction; a row whose memos cannot be
/// read comes without them. A table of which every row can be read is left alone. Needs exclusive use.
Salvage salvageTable(Database& database, const Table& table);

} // namespace quendral

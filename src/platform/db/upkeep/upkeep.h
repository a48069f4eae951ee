#pragma once

#include "platform/db/database.h"

#include <QStringList>

namespace quendral {

/// Reads everything, and describes what is damaged or missing. Empty when all is well.
QStringList checkIntegrity(Database& database, const TableProgress& progress = {});

/// Adds the tables, columns and indexes that are missing, and builds all indexes anew.
void reindex(Database& database, const TableProgress& progress = {});

/// Takes the deleted rows out for good, and says how many. The disk space is given back only under exclusive use,
/// since that holds up everyone else.
qint64 pack(Database& database, const TableProgress& progress = {});

/// The last step of pack().
void giveSpaceBack(Database& database);

/// Copies the declared fields of all rows, with their ids and deleted marks, to a database of either engine that has
/// no rows yet: all of them or none. Raises LockedError while someone else has the source open. The copy is one
/// transaction of the target, which should not be the current database.
void copyDatabase(Database& source, Database& target, const TableProgress& progress = {});

/// The names of the tables whose rows differ between two databases: in a value, an id or a deleted mark.
QStringList differingTables(Database& first, Database& second);

} // namespace quendral

#pragma once

// Tools on whole tables of the open dossier, for the repair form and the support window.

#include "platform/db/cursor.h"

namespace quendral {

/// Gives a table the fields and indexes of its declaration. Raises LockedError while someone else has the dossier open.
void SyncTables(const Table& table);

/// Brings back the deleted rows that pass the filter and whose key is filled in and free, and says how many. Of several
/// with one key, that is the newest.
qint64 xRecall(const Index& index, const QString& filter = {});

/// Moves to the first row, or with `goOn` to the next, that has the text in a text field or memo, in any case. Returns
/// "Record 12 Field KL_NAM", or "NOTHING FOUND".
QString SearchInDBF(TableCursor& rows, const QString& text, bool goOn = false);

/// The rows for which an expression gives the same as for an earlier row, in the order of that key.
std::vector<Row> CheckUnique(const Table& table, const QString& keyExpression);

/// The names of the fields, each after a comma.
QString ReturnFields(const Table& table);

/// The rows whose primary key is empty, holds a character that points to damage, or occurs more than once, in the order
/// of the key. None when the table has no primary key, or just a number or a date.
std::vector<Row> suspectRows(const Table& table);

} // namespace quendral

#pragma once

// What the writes (data.cpp) and the increments (increments.cpp) share. Only this folder includes it.

#include "platform/db/condition.h"
#include "platform/db/engine/stored_row.h"

#include <functional>

namespace quendral {

class Connection;

/// Whether the condition reads any of these fields: a table's rule that does must be checked on the row as written.
bool readsAnyOf(const Condition& condition, const FieldList& fields);

/// Reads the record's row, lets `change` work on it and writes `fields` back, while no one else can touch the row.
void rewrite(const Record& record, const FieldList& fields, const std::function<void(StoredRow&)>& change);

/// A row of rowsWritten(): which it is, and its values in the order of the statement's fields and then of its guards.
struct RowValues {
    RowId id;
    std::vector<Value> values;
};

/// Gives many rows of a table values of their own, a few hundred rows a statement, and returns the ids of those it
/// wrote: each row only while it holds what it is given for the `guarded` fields, and while it is live where `live`
/// says so. Inside a transaction it takes no savepoint: a failure ends the caller's transaction.
std::vector<RowId> rowsWritten(Connection& connection, const Table& table, const FieldList& fields,
                               const FieldList& guarded, bool live, const std::vector<RowValues>& rows);

} // namespace quendral

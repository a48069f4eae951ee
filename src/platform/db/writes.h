#pragma once

// What the writes (data.cpp) and the increments (increments.cpp) share. Only this folder includes it.

#include "platform/db/condition.h"
#include "platform/db/engine/stored_row.h"

#include <functional>

namespace quendral {

/// Whether the condition reads any of these fields: a table's rule that does must be checked on the row as written.
bool readsAnyOf(const Condition& condition, const FieldList& fields);

/// Reads the record's row, lets `change` work on it and writes `fields` back, while no one else can touch the row.
void rewrite(const Record& record, const FieldList& fields, const std::function<void(StoredRow&)>& change);

} // namespace quendral

#pragma once

#include "platform/db/record.h"

#include <vector>

namespace quendral {

/// saveAndReread() for a record whose changed fields its caller has just worked out, in the order of its table's fields
/// as changedFields() gives them, so that they are not looked for again.
void saveAndReread(Record& record, const std::vector<const Field*>& changed);
/// Whether one field differs from what the record read, as changedFields() tells it.
bool isChangedField(const Record& record, const Field& field);

/// insertFields(record, {}) for many new records of one table, such as the journal's rows that a booking writes by the
/// hundred: in a few statements of many rows each. The records are not made their rows, so this is for rows that their
/// writer does not read back. Raises as insert() does; then the caller's transaction must not go on, and rolls back.
void insertEach(const std::vector<const Record*>& records);

/// update() for many records of one table, each named once, such as the lines of an order that a delivery lowers: rows
/// that change the same fields are written by one statement, each guarded as update() guards it. A record that nothing
/// changed is left alone. Raises as update() does, ConflictError when a row was changed or deleted since its record was
/// read; then the caller's transaction must not go on, and rolls back.
void updateTogether(const std::vector<Record*>& records);

} // namespace quendral

#pragma once

#include "platform/db/record.h"

#include <vector>

namespace quendral {

/// saveAndReread() for a record whose changed fields its caller has just worked out, in the order of its table's fields
/// as changedFields() gives them, so that they are not looked for again.
void saveAndReread(Record& record, const std::vector<const Field*>& changed);
/// Whether one field differs from what the record read, as changedFields() tells it.
bool isChangedField(const Record& record, const Field& field);

} // namespace quendral

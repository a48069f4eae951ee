#pragma once

#include "platform/db/record.h"

#include <functional>
#include <optional>

namespace quendral {

struct Delete_hist;

/// The entry that records the deletion of a line from a document: what `describe` says of the line, stamped with the
/// date, the time, the user, the form and the document's key. Nothing when `describe` keeps no entry for the line.
std::optional<Row> deletionEntry(const std::function<bool(Delete_hist&)>& describe, const QString& form,
                                 const QString& document);

} // namespace quendral

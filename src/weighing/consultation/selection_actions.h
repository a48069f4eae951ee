#pragma once

#include "platform/db/cursor.h"
#include "schema/weeg.h"

// What a consultation does with all the weighings that a filter text selects. A filter that cannot be read raises
// before anything has happened. Each shows its progress, can be cancelled, and passes over a weighing that is locked.

namespace quendral {

/// In the order in which they were stored.
Cursor<Weeg> weighingsOf(const QString& filter);

void deleteWeighings(const QString& filter);

/// Declares the incoming packaging waste that has no number yet, and was not refused. False when cancelled.
bool declareWeighings(const QString& filter);

/// Writes them to a table file in `sysvar.mailpath` and mails that to `sysvar.mailto`, if there is such an address.
void mailWeighings(const QString& filter);

} // namespace quendral

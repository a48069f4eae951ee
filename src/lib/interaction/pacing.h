#pragma once

#include "platform/db/cursor.h"

// For long reading that a Progress cannot follow. Timers run in the middle of it, so it is for neither a tick nor
// a transaction.

namespace quendral {

/// The same test, which lets the lanes and the screen run while a cursor passes over the rows that it rejects. Keys
/// and clicks are kept for later.
RowFilter paced(RowFilter test);

/// Narrows a cursor as applyFilter() does, with its test of each row paced.
void applyPacedFilter(TableCursor& cursor, const QString& text);

} // namespace quendral

#pragma once

#include "platform/db/lock.h"

#include <map>

namespace quendral {

/// The locks of the rows that one piece of work changes, held until it ends. A row that it holds already is not asked
/// for again: a file that names the same customer in three lines is not refused for its own lock.
class RowLocks {
public:
    /// False when someone else has the row.
    bool tryTake(const Record& record);

private:
    std::map<std::pair<const Table*, RowId>, Lock> m_locks;
};

} // namespace quendral

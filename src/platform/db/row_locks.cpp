#include "platform/db/row_locks.h"

namespace quendral {

bool RowLocks::tryTake(const Record& record)
{
    const std::pair key{&record.table(), record.rowId()};
    if (m_locks.contains(key))
        return true;
    std::optional<Lock> lock = Lock::tryTake(record);
    if (!lock)
        return false;
    m_locks.emplace(key, std::move(*lock));
    return true;
}

} // namespace quendral

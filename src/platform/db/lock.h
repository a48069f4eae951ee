#pragma once

#include "platform/db/record.h"

#include <optional>

namespace quendral {

class LockTable;

/// The sole right to a record or a name. Its owner is whoever holds this object: everyone else is refused, in this
/// process too. It never waits, and ends with the object or its process; in a transaction, others get it only when
/// that has ended. It keeps out those who ask for it, and stops no write: a card that is open somewhere must not hold
/// up a lane, and update() sees to it that neither overwrites the other.
class Lock {
public:
    /// Nothing when someone else has it.
    static std::optional<Lock> tryTake(const Record& record);
    static std::optional<Lock> tryTake(const QString& name);
    /// These raise LockedError instead.
    explicit Lock(const Record& record);
    explicit Lock(const QString& name);

    Lock(Lock&& other) noexcept = default;
    Lock& operator=(Lock&& other) noexcept;
    ~Lock();

    /// False after release(), and when someone else took it while the server was out of reach.
    bool isHeld() const;
    void release();

private:
    Lock(std::weak_ptr<LockTable> table, qint64 key) : m_table(std::move(table)), m_key(key) {}
    static std::optional<Lock> tryTake(Database& database, qint64 key);

    std::weak_ptr<LockTable> m_table;
    qint64 m_key = 0;
};

} // namespace quendral

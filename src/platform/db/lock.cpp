/*
 * Takes and gives up keys in a database's lock table, for a record or a name. Both the public
 * tryTake() overloads and the constructors end in the private tryTake(), which wraps a key it
 * obtained in a Lock. The object refers to the table weakly, so once that table is gone it holds
 * nothing and has nothing to release.
 */
#include "platform/db/lock.h"

#include "platform/db/database.h"
#include "platform/db/engine/lock_table.h"
#include "platform/db/errors.h"

namespace quendral {
namespace {

Lock required(std::optional<Lock> lock, const QString& message)
{
    if (!lock)
        throw LockedError(message);
    return std::move(*lock);
}

} // namespace

std::optional<Lock> Lock::tryTake(Database& database, qint64 key)
{
    if (!database.locks()->tryTake(key))
        return std::nullopt;
    return Lock(database.locks(), key);
}

std::optional<Lock> Lock::tryTake(const Record& record)
{
    if (record.isNew())
        throw std::logic_error("A new record has no row to lock");
    return tryTake(record.table().database(), LockTable::keyOf(record.table().name(), record.rowId()));
}

std::optional<Lock> Lock::tryTake(const QString& name)
{
    return tryTake(currentDatabase(), LockTable::keyOf("name " + name));
}

Lock::Lock(const Record& record) : Lock(required(tryTake(record), "Record wordt gewijzigd door een andere gebruiker !"))
{
}

Lock::Lock(const QString& name) : Lock(required(tryTake(name), "In gebruik door een andere gebruiker\n" + name)) {}

Lock& Lock::operator=(Lock&& other) noexcept
{
    if (this != &other) {
        // The lock held so far must go before its key is overwritten, or nothing could release it.
        release();
        m_table = std::move(other.m_table);
        m_key = other.m_key;
    }
    return *this;
}

Lock::~Lock()
{
    release();
}

bool Lock::isHeld() const
{
    const auto table = m_table.lock();
    return table && table->holds(m_key);
}

void Lock::release()
{
    // Emptying m_table first makes a second release(), such as the destructor's, do nothing.
    if (const auto table = std::exchange(m_table, {}).lock())
        table->release(m_key);
}

} // namespace quendral

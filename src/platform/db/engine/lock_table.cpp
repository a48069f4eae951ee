#include "platform/db/engine/lock_table.h"

#include "platform/base/log.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace quendral {

qint64 LockTable::keyOf(const QString& name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return static_cast<qint64>(qFromBigEndian<quint64>(digest.constData()) >> 2) + 1;
}

bool LockTable::tryTake(qint64 key)
{
    if (m_held.contains(key) || !(m_released.erase(key) || m_database.connection().tryLock(key)))
        return false;
    m_held.insert(key);
    return true;
}

bool LockTable::holds(qint64 key) const
{
    return m_held.contains(key) && m_connection.holdsLock(key);
}

void LockTable::release(qint64 key)
{
    if (m_held.erase(key))
        m_released.insert(key);
    if (!m_database.transactions().isOpen())
        endTransaction();
}

void LockTable::endTransaction()
{
    for (const qint64 key : std::exchange(m_released, {}))
        guarded([&] { m_connection.unlock(key); });
}

} // namespace quendral

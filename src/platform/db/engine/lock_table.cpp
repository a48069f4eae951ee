#include "platform/db/engine/lock_table.h"

#include "platform/base/log.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"

#include <QCryptographicHash>
#include <QHash>
#include <QtEndian>

namespace quendral {

namespace {

quint64 digestOf(const QString& name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256);
    return qFromBigEndian<quint64>(digest.constData());
}

// Names take the numbers from 1 to 2^62; rows those above, in a stretch of 2^32 per table.
constexpr int rowBits = 32;
constexpr int tableBits = 29;
constexpr qint64 firstRowKey = qint64(1) << 62;

} // namespace

qint64 LockTable::keyOf(const QString& name)
{
    return static_cast<qint64>(digestOf(name) >> 2) + 1;
}

qint64 LockTable::keyOf(const QString& table, qint64 rowId)
{
    if (rowId < 1 || rowId >= (qint64(1) << rowBits))
        return keyOf(QString("row %1 %2").arg(table).arg(rowId));
    static QHash<QString, qint64> stretches; // a lane locks the same few tables all day
    auto stretch = stretches.constFind(table);
    if (stretch == stretches.cend())
        stretch =
            stretches.insert(table, static_cast<qint64>(digestOf("table " + table.toLower()) >> (64 - tableBits)));
    return firstRowKey + (*stretch << rowBits) + rowId;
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

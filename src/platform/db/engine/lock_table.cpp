#include "platform/db/engine/lock_table.h"

#include "platform/base/log.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/transactions.h"

#include <QCryptographicHash>
#include <QHash>
#include <QtEndian>

#include <vector>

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
    const bool held = m_held.erase(key) != 0;
    if (m_database.transactions().isOpen()) {
        if (held)
            m_released.insert(key);
        return;
    }
    // Mostly one lock is given back outside a transaction, with none waiting beside it.
    if (m_released.empty()) {
        if (held)
            guarded([&] { m_connection.unlock(key); });
        return;
    }
    if (held)
        m_released.insert(key);
    endTransaction();
}

void LockTable::endTransaction()
{
    // A piece of work that locked many rows of a table gives them back in a few runs, each of which holds no lock that
    // is still held.
    std::vector<qint64> run;
    const auto giveBack = [&] {
        if (!run.empty())
            guarded([&] { m_connection.unlockRun(run); });
        run.clear();
    };
    for (const qint64 key : std::exchange(m_released, {})) {
        if (!run.empty()) {
            const auto held = m_held.upper_bound(run.back());
            if (held != m_held.end() && *held < key)
                giveBack();
        }
        run.push_back(key);
    }
    giveBack();
}

} // namespace quendral

#pragma once

#include <QString>

#include <set>

namespace quendral {

class Connection;
class Database;

/// The locks of one connection. The engines grant a connection what it holds already, so this tells its owners apart.
class LockTable {
public:
    LockTable(Database& database, Connection& connection) : m_database(database), m_connection(connection) {}

    /// The same number on each workstation; never that of the dossier's own lock.
    static qint64 keyOf(const QString& name);
    /// A row's number lies next to that of the row inserted after it, so that the locks an import takes on many rows
    /// of a table make a few ranges and not one entry each: the engines' lock lists stay short.
    static qint64 keyOf(const QString& table, qint64 rowId);

    bool tryTake(qint64 key);
    bool holds(qint64 key) const;
    void release(qint64 key);
    /// Gives back what was released during the transaction that has just ended.
    void endTransaction();

private:
    Database& m_database;
    Connection& m_connection;
    std::set<qint64> m_held;
    std::set<qint64> m_released;
};

} // namespace quendral

#pragma once

#include "platform/db/engine/stored_row.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace quendral {

class Connection;
class Database;
struct ReadMark;

/// The open transaction of one connection, with those inside it.
class Transactions {
public:
    Transactions(Database& database, Connection& connection) : m_database(database), m_connection(connection) {}

    /// A `fleeting` one, outermost, commits without waiting for the disk.
    void run(const std::function<void()>& work, bool fleeting = false);
    /// For work that writes with one statement at most. Inside a transaction on SQLite, which undoes a failed
    /// statement by itself and goes on, it takes no savepoint: a lane's booking writes many such rows. PostgreSQL ends
    /// the whole transaction at a failed statement, so there it is nested as any other.
    void runStatement(const std::function<void()>& work);
    bool isOpen() const { return m_outcome != nullptr; }
    void afterCommit(std::function<void()> action) { m_actions.push_back(std::move(action)); }

    /// Of the innermost transaction; null outside one.
    std::shared_ptr<const Outcome> outcome() const { return m_outcome; }
    /// Counts a change now, and another if it is rolled back. Row 0 stands for any row.
    void noteChange(const Table& table, RowId id);
    /// Whether a row read at `read`, outside a transaction, still holds what was read: nobody wrote to the database
    /// from then until the open transaction began, and it has written nothing but rows that it noted, and not this one.
    bool holdsAsRead(const WriteStamp& read, const Table& table, RowId id) const;
    /// The same for all rows of a table that were read at `read`: the open transaction has not written to it.
    bool tableHoldsAsRead(const WriteStamp& read, const Table& table) const;
    /// How far the open transaction has written now: unknown outside one, or where the database cannot say.
    ReadMark mark() const;
    /// Whether a row read inside the open transaction at `read` still holds what was read: the transaction has the
    /// database for itself, has written only rows that it noted since, not this one, and undone nothing since.
    bool holdsSince(const ReadMark& read, const Table& table, RowId id) const;

private:
    /// Nobody wrote to the database from `read` until the open transaction began, and it has written only the rows
    /// that it noted.
    bool writtenSinceOnlyAsNoted(const WriteStamp& read) const;
    void rollBack(bool outermost);
    void endFleeting();
    void finish();

    Database& m_database;
    Connection& m_connection;
    std::shared_ptr<Outcome> m_outcome;
    std::vector<std::function<void()>> m_actions;
    /// A transaction writes to a few tables, and the list keeps its room for the next one.
    std::vector<const Table*> m_changedTables;
    /// Of the open transaction: the stamp as it began, and the rows it noted, which are all that it wrote as long as
    /// the connection counts as many changes.
    WriteStamp m_begunAt;
    /// With the count of noted rows when each was last noted. An ordered map, because emptying it costs what it holds:
    /// a hash table keeps the buckets of its largest transaction, and blanks them all at every later end.
    std::map<std::pair<const Table*, RowId>, qint64> m_changedRows;
    qint64 m_notedRows = 0;
    bool m_anyRow = false; // a change of many rows at once
    qint64 m_manyRowChanges = 0;
    /// Savepoints rolled back in the open transaction.
    qint64 m_undone = 0;
    /// The transactions begun on this connection, the open one last.
    quint64 m_begun = 0;
};

} // namespace quendral

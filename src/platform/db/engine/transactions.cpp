#include "platform/db/engine/transactions.h"

#include "platform/base/log.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/lock_table.h"
#include "platform/db/engine/sqlite_memory.h"
#include "platform/db/errors.h"
#include "platform/db/increments.h"

#include <algorithm>

namespace quendral {

void Transactions::run(const std::function<void()>& work, bool fleeting)
{
    const SqliteKeptBlocks smallBlocks;
    const std::shared_ptr<Outcome> outer = m_outcome;
    const bool fleetingHere = fleeting && !outer;
    outer ? m_database.connection().savepoint() : fleetingHere ? m_connection.beginFleeting() : m_connection.begin();
    if (!outer) {
        m_begunAt = m_connection.writeStamp();
        ++m_begun;
    }
    m_outcome = std::make_shared<Outcome>(Outcome{.outer = outer});
    const std::size_t earlierActions = m_actions.size();
    const auto undo = [&] {
        std::exchange(m_outcome, outer)->state = Outcome::State::Undone;
        m_actions.resize(earlierActions);
        rollBack(!outer);
        if (fleetingHere)
            endFleeting();
        if (!outer)
            finish();
    };
    bool isCommitting = false;
    try {
        work();
        isCommitting = !outer;
        outer ? m_database.connection().releaseSavepoint() : m_database.connection().commit();
    } catch (CommitInDoubtError& doubt) {
        // Whoever learns later that it is stored does what was to follow it, and its records then know what they hold.
        if (isCommitting) {
            doubt.keepAfterwards(std::exchange(m_actions, {}));
            doubt.keepMarkStored([outcome = m_outcome] { outcome->state = Outcome::State::Kept; });
        }
        undo();
        throw;
    } catch (...) {
        undo();
        throw;
    }
    std::exchange(m_outcome, outer)->state = Outcome::State::Kept;
    if (fleetingHere)
        endFleeting();
    if (!outer)
        finish();
}

/// What follows waits for the disk again. A failure to tell the database so is no failure of the transaction, which
/// stands or was undone: it is logged, and the next transaction tells it again before it begins.
void Transactions::endFleeting()
{
    try {
        m_connection.endFleeting();
    } catch (const DbError& error) {
        logError(error.message());
    }
}

void Transactions::runStatement(const std::function<void()>& work)
{
    if (m_outcome && m_connection.dialect() == Dialect::SQLite)
        work();
    else
        run(work);
}

void Transactions::rollBack(bool outermost)
{
    for (const Table* table : m_changedTables)
        table->noteChange(0);
    ++m_undone;
    if (!m_connection.isInTransaction())
        return;
    try {
        m_connection.execute(outermost ? "ROLLBACK" : "ROLLBACK TO nested");
        if (!outermost)
            m_connection.execute("RELEASE nested");
    } catch (const DbError& error) {
        // Such a failure ends the whole transaction. The caller gets the failure that came first.
        logError(error.message());
    }
}

void Transactions::finish()
{
    m_changedTables.clear();
    m_changedRows.clear();
    m_notedRows = 0;
    m_anyRow = false;
    m_manyRowChanges = 0;
    m_undone = 0;
    m_begunAt = {};
    m_database.locks()->endTransaction();
    // The list is handed back for the next transaction, which mostly has as many.
    std::vector<std::function<void()>> actions = std::exchange(m_actions, {});
    for (const auto& action : actions)
        guarded(action);
    actions.clear();
    if (m_actions.empty())
        m_actions.swap(actions);
}

void Transactions::noteChange(const Table& table, RowId id)
{
    table.noteChange(id);
    if (isOpen()) {
        if (std::ranges::find(m_changedTables, &table) == m_changedTables.end())
            m_changedTables.push_back(&table);
        if (id == 0) {
            m_anyRow = true;
            ++m_manyRowChanges;
        } else {
            m_changedRows[{&table, id}] = ++m_notedRows;
        }
    }
}

bool Transactions::holdsAsRead(const WriteStamp& read, const Table& table, RowId id) const
{
    if (m_changedRows.contains({&table, id}))
        return false;
    return writtenSinceOnlyAsNoted(read);
}

bool Transactions::tableHoldsAsRead(const WriteStamp& read, const Table& table) const
{
    if (std::ranges::find(m_changedTables, &table) != m_changedTables.end())
        return false;
    return writtenSinceOnlyAsNoted(read);
}

ReadMark Transactions::mark() const
{
    if (!isOpen())
        return {};
    const WriteStamp now = m_connection.writeStamp();
    if (!now.known)
        return {};
    return {.transaction = m_begun,
            .commits = now.commits,
            .changes = now.ownChanges,
            .noted = m_notedRows,
            .manyRows = m_manyRowChanges,
            .undone = m_undone};
}

bool Transactions::holdsSince(const ReadMark& read, const Table& table, RowId id) const
{
    if (!isOpen() || read.transaction == 0 || read.transaction != m_begun || read.manyRows != m_manyRowChanges ||
        read.undone != m_undone)
        return false;
    if (const auto changed = m_changedRows.find({&table, id});
        changed != m_changedRows.end() && changed->second > read.noted)
        return false;
    // The transaction began with the database for itself, so the only changes since are its own, and each was noted.
    const WriteStamp now = m_connection.writeStamp();
    return now.known && now.commits == read.commits && now.ownChanges - read.changes == m_notedRows - read.noted;
}

bool Transactions::writtenSinceOnlyAsNoted(const WriteStamp& read) const
{
    if (!isOpen() || !read.known || m_anyRow || read != m_begunAt)
        return false;
    const WriteStamp now = m_connection.writeStamp();
    return now.known && now.commits == m_begunAt.commits && now.ownChanges == m_begunAt.ownChanges + m_notedRows;
}

} // namespace quendral

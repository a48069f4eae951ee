/*
 * Gives the rest of the program its transactions on the current database, by handing work to that
 * database's `transactions()` and `connection()`. The functions differ in what they demand:
 * `serialize()` raises outside a transaction, `commitOutcome()` inside one, and `holdAsRead()`
 * merely answers false outside.
 */
#include "platform/db/transaction.h"

#include "platform/base/log.h"
#include "platform/db/engine/connection.h"
#include "platform/db/engine/lock_table.h"
#include "platform/db/engine/transactions.h"
#include "platform/db/errors.h"
#include "platform/db/record.h"

namespace quendral {

void runTransaction(const std::function<void()>& work)
{
    currentDatabase().transactions().run(work);
}

void runFleetingTransaction(const std::function<void()>& work)
{
    currentDatabase().transactions().run(work, true);
}

bool inTransaction()
{
    // Asking whether a database is open comes first, so this can be called without one.
    return hasCurrentDatabase() && currentDatabase().transactions().isOpen();
}

void assertNoTransaction()
{
    if (inTransaction())
        throw std::logic_error("A transaction is open: ask first, commit, and only then wait for anything");
}

void afterCommit(std::function<void()> action)
{
    if (inTransaction())
        currentDatabase().transactions().afterCommit(std::move(action));
    else
        guarded(action);
}

std::optional<bool> commitOutcome(const CommitInDoubtError& doubt)
{
    assertNoTransaction();
    std::optional<bool> stored;
    try {
        stored = currentDatabase().connection().commitOutcome(doubt.transaction());
    } catch (const ConnectionLostError&) {
        // A lost connection leaves the question open, which differs from false: the caller may ask
        // again.
        return std::nullopt;
    }
    // The records that it wrote took it for undone. Now they hold what they wrote, as after any commit, so that their
    // next write is compared with that and not with what was read before it.
    if (stored == true)
        doubt.markStored();
    return stored;
}

bool holdAsRead(const std::vector<const Record*>& rows)
{
    if (rows.empty() || !inTransaction())
        return false;
    const Stored& first = RecordAccess::stored(*rows.front());
    if (!first)
        return false;
    const Table& table = rows.front()->table();
    // One stamp has to speak for all rows, so a single row without stored state, from another read
    // or of another table makes the answer false.
    for (const Record* row : rows) {
        const Stored& stored = RecordAccess::stored(*row);
        if (!stored || stored->readStamp != first->readStamp || &row->table() != &table)
            return false;
    }
    return table.database().transactions().tableHoldsAsRead(first->readStamp, table);
}

void serialize(const QString& name)
{
    if (!inTransaction())
        throw std::logic_error("serialize() needs a transaction");
    // The prefix gives these names keys apart from those claimed for other purposes.
    currentDatabase().connection().claim(LockTable::keyOf("claim " + name));
}

} // namespace quendral

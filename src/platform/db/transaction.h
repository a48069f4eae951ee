#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quendral {

/// Keeps all that `work` writes to the dossier, or nothing of it when it raises. One inside another is undone on its
/// own when it raises, and kept only if the outer one is. Every single write is a transaction by itself.
void runTransaction(const std::function<void()>& work);

/// The same for what means nothing once the program has stopped, such as the name written beside a lock that dies
/// with it: the commit does not wait for the disk, so a power failure may lose it, though never what was committed
/// before it. Inside another transaction it is kept as that one is.
void runFleetingTransaction(const std::function<void()>& work);

/// The same, passing on what `work` returns.
template <typename Work>
auto transaction(Work&& work)
{
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        runTransaction(std::ref(work));
    } else {
        std::optional<Result> result;
        runTransaction([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

bool inTransaction();

/// For all that waits: a dialog, an event loop, a device, the network. Raises std::logic_error in a transaction.
void assertNoTransaction();

/// Runs `action` once the outermost transaction has committed, or at once outside one; never when it is rolled back.
/// The commit stands whatever the action does, so a failure goes to reportFailure() and not to the caller.
void afterCommit(std::function<void()> action);

class CommitInDoubtError;
class Record;

/// Inside a transaction: whether `rows`, read together before it from one table, are still all that the table holds of
/// them, holding what was read. Nobody may have written to the database from then until the transaction began, nor the
/// transaction itself to their table. Only an embedded database can tell; false when it cannot, so that the caller
/// reads them again.
bool holdAsRead(const std::vector<const Record*>& rows);

/// Outside a transaction: whether the transaction whose commit was in doubt is stored, once the server can say so;
/// nothing while it cannot be reached or still holds the transaction open. Ask again later, at another tick.
/// Once it is stored, the records written in it hold what they wrote.
std::optional<bool> commitOutcome(const CommitInDoubtError& doubt);

/// Inside a transaction: waits until no other transaction has claimed this name, and claims it until this one ends.
/// What is read after it is current, so it guards a look followed by a write, such as making a counter's first row.
void serialize(const QString& name);

} // namespace quendral

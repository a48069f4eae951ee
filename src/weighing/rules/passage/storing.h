#pragma once

#include <functional>

namespace quendral {

class Record;
struct Weeg;

/// Books what a weighing changes once it is complete: the silo's stock, the vehicle's tare, the concrete surcharges.
void bookCompletion(const Weeg& wg);

/// What is stored with a weighing.
struct StoreOptions {
    /// An edition's own row for the weighing, in a table that has `wg_code`.
    Record* table2 = nullptr;
    /// Runs once in a weighing's life, in the transaction that stores it as complete.
    std::function<void(const Weeg&)> book = bookCompletion;
    /// Writes the tickets that the stored weighing owes, in the same transaction (see spoolTickets()).
    std::function<void(const Weeg&)> spool{};
    /// Runs at every store, in its transaction: what an edition links to the weighing.
    std::function<void(const Weeg&)> link{};
};

/// Numbers a weighing and stores it with all that it changes, in one transaction. When that raises, `wg` is as it was
/// and can be stored again; but when its commit is in doubt (`CommitInDoubtError`), `wg` is what was saved, and holds
/// its row once the server says that it is stored (`settleCommit`). A weighing that is complete in the dossier, or gone
/// from it, is refused; so is a completion whose first weight, deductions, goods or parties someone else has changed
/// since it was read.
void storeWeighing(Weeg& wg, const StoreOptions& options = {});

/// Stores what was typed on a weighing that is in the dossier, but no weight that was read since it was stored.
/// Other goods, parties or containers are refused when someone else has completed it meanwhile.
void storeInputs(const Weeg& wg, Record* table2 = nullptr);

/// Stores and gives the open weighing that starts from the gross of a complete one, and links that one to it.
Weeg storeFollowUp(const Weeg& completed);

/// Makes the plate's next weighing copy its last one, or not.
void storeTakeOverChoice(const Weeg& wg, bool takesOver);

} // namespace quendral

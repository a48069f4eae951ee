#pragma once

#include "platform/db/errors.h"
#include "stations/cycle/passage.h"

namespace quendral {

/// How a save ended, when it did not raise.
struct SaveOutcome {
    /// Nothing when it was refused. That of the product that means no registration is not stored.
    std::optional<Weeg2> record{};
    /// It completed an open weighing.
    bool isSecond = false;
    bool badgeIsGone = false;
    /// A translation code; may be empty.
    QString refusal{};
    bool refusalIsForIndicator = false;
    /// The server went away as it committed the weighing of `record`, which may be stored or not: settle() says which
    /// once the server answers again.
    std::optional<CommitInDoubtError> inDoubt{};
};

/// Stores the passage in `weeg2` as a first weighing, or completes the open one. Numbers, order, stock, containers,
/// badge and the copy into `weeg` are in the same transaction.
SaveOutcome cyclus_save(const Passage& passage);

/// The same for an indicator on TCP: the weighing stays in `weeg2`, an open weighing takes from the badge only what it
/// lacks, and no price or deduction is worked out.
SaveOutcome cyclus_save_tcp(const Passage& passage);

/// Runs `save` in a transaction. A save whose weighing's commit is in doubt returns that outcome with `inDoubt`, to be
/// settled once the server answers; what else it can be, such as a refusal, raises as before.
SaveOutcome storedOrInDoubt(const std::function<SaveOutcome()>& save);

/// After a save whose commit was in doubt: nothing while the server cannot tell; once it can, the save with its
/// weighing as it is stored, and with what was to follow the commit done, or without one and with its refusal when it
/// is not stored.
std::optional<SaveOutcome> settle(const SaveOutcome& doubtful);

/// Makes it complete, with gross and tare from its two weighings.
void markComplete(Weeg& wg);

/// Flags a complete weighing whose net is too far from what was asked of its silo.
void checkSiloDifference(Weeg& wg);

/// Gives it the printer and layout of its first ticket, which depend on whether it is complete.
void chooseTicket(Weeg& wg, const Aanduid& map);

} // namespace quendral

/*
 * Looks up the outcome of a doubtful commit and passes its waiting actions to afterCommit() only
 * once it proves stored.
 */
#include "platform/db/commit_doubt.h"

#include "platform/db/transaction.h"

namespace quendral {

std::optional<bool> settleCommit(const CommitInDoubtError& doubt)
{
    const std::optional<bool> stored = commitOutcome(doubt);
    if (stored == true) {
        for (const auto& action : doubt.afterwards())
            afterCommit(action);
    }
    return stored;
}

} // namespace quendral

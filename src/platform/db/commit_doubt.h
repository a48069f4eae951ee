#pragma once

#include "platform/db/errors.h"

#include <optional>

namespace quendral {

/// After a save whose commit was in doubt, outside a transaction: whether it is stored, as the server says once it can,
/// and nothing while it cannot. Once it is stored, what was to follow its commit is done.
std::optional<bool> settleCommit(const CommitInDoubtError& doubt);

} // namespace quendral

#pragma once

#include <functional>

namespace quendral {

/// Whether the connection that openDatabaseAhead() started is still being made; false when none was started.
bool isOpeningDatabaseAhead();

/// Calls `then` once the connection that openDatabaseAhead() started is made or has failed: on the thread that made
/// it, or at once where none is being made.
void whenOpenedAhead(std::function<void()> then);

} // namespace quendral

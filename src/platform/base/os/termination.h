#pragma once

#include <functional>

namespace quendral {

/// From now on SIGTERM, SIGINT and SIGHUP no longer kill the program: `action` is called from the event loop instead.
/// Call it once, when the application object exists.
void onTermination(std::function<void()> action);

} // namespace quendral

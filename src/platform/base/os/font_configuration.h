#pragma once

#include <future>

namespace quendral {

/// Starts reading the system's font configuration and the caches of its fonts on a thread of its own. That is the
/// longest single piece of a start, and needs nothing else: the first text that a window measures waits for it. Wait
/// for the result before Qt's font database is first used, since a second reader would do the same work again.
[[nodiscard]] std::future<void> readFontConfigurationAhead();

} // namespace quendral

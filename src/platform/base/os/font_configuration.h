#pragma once

namespace quendral {

/// Reads the system's font configuration and the caches of its fonts. That is the longest single piece of a start, and
/// needs nothing else, so a start does it on a worker: the first text that a window measures waits for it. Finish it
/// before Qt's font database is first used, since a second reader would do the same work again. What fails here fails
/// again, with its message, when Qt reads the configuration itself.
void readFontConfiguration();

} // namespace quendral

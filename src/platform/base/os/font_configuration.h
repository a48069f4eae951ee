#pragma once

struct _FcConfig;

namespace quendral {

/// Reads the system's font configuration and the caches of its fonts. That is the longest single piece of a start, and
/// needs nothing else, so a start does it on a worker: the first text that a window measures waits for it. Finish it
/// before Qt's font database is first used, since a second reader would do the same work again. What fails here fails
/// again, with its message, when Qt reads the configuration itself.
void readFontConfiguration();

/// The system's font configuration with its fonts, read as the font configuration's own first use reads it, but for the
/// descriptions of the configuration files that the system offers and does not use: the library reads all of those too,
/// for a listing of them that this program never asks for, which took a third of the reading. Null where the library
/// has to read the configuration its own way: a version of it that this program does not know, a configuration that
/// fails or names no folder for the caches (the library then adds its own), or a debugging run of the library.
/// The caller owns the result.
_FcConfig* loadFontConfiguration();

} // namespace quendral

#pragma once

#include <string>
#include <vector>

namespace quendral {

/// A face of a family at a size, as a window asks for it.
struct FontFace {
    std::string family;
    bool bold = false;
    double pixelSize = 0;

    bool operator==(const FontFace&) const = default;
};

/// The first time a thread draws a face at a size, Qt asks the font configuration how to draw it (its hinting,
/// smoothing and order of sub-pixels), on that thread: a quarter of a millisecond for each, which the start's windows
/// would spend one after the other on the main thread. This asks the font configuration the same for `faces` on the
/// calling thread, and keeps each answer for the first thread that asks that question within a few seconds; later and
/// other questions go to the font configuration as before. Needs the font configuration read.
void matchFontsAhead(const std::vector<FontFace>& faces);

/// The same, on a thread of its own that runs only where a core has nothing else to do: answers that would take a core
/// from the start's other work are not worth having. Once a run; the program's end waits for it.
void matchFontsWhenIdle(std::vector<FontFace> faces);

} // namespace quendral

#pragma once

#include "platform/base/os/font_matches.h"

#include <QFont>

#include <vector>

namespace quendral {

/// The faces that the font configuration is asked about to draw `fonts` on the main screen, for `matchFontsAhead`. Any
/// thread may ask for fonts set in pixels; for those in points, it asks the screen.
std::vector<FontFace> facesOf(const std::vector<QFont>& fonts);

} // namespace quendral

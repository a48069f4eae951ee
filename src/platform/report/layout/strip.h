#pragma once

#include "platform/report/pages/page.h"

namespace quendral {

/// Lengths that differ less than this, in millimetres, are the same.
constexpr double lengthTolerance = 0.02;

/// A band as it prints this time. Its marks are placed from its own top left corner.
struct BandStrip {
    std::vector<PageMark> marks;
    double height = 0;

    /// Takes off what goes in `room`, cutting texts between their lines. It always takes something.
    BandStrip takeTop(double room);
};

} // namespace quendral

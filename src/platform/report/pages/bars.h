#pragma once

#include "platform/report/pages/page.h"

namespace quendral {

/// The black bars of a barcode's mark, in the mark's own coordinates: millimetres on the page.
std::vector<QRectF> barsOf(const PageMark& mark);

/// Where something `width` wide begins within a rectangle.
double alignedLeft(const QRectF& within, double width, ReportAlign align);

} // namespace quendral

#pragma once

#include "platform/base/decimal.h"
#include "platform/base/form_ref.h"

#include <QString>

#include <array>

namespace quendral {

struct F_arpx;

/// The three dimensions of a document line.
using Dimensions = std::array<Decimal, 3>;

/// Asks the dimensions of a line of this article ("Ingave maateenheden"): those of the line when it has any, else
/// the article's. It closes when the box of the article's last dimension is left; the boxes of dimensions that the
/// article lacks keep what they started with.
Dimensions askDimensions(const FormRef& name, const F_arpx& article, const Dimensions& ofLine);

/// What a line of this article with a dimension set takes of it: the article's dimensions when they are fixed, else
/// those asked in `name`; the dimensions' names in the customer's language, the multiplier and the unit of content.
struct LineDimensions {
    Dimensions sizes;
    std::array<QString, 3> names;
    Decimal multiplier;
    QString unit;
};
LineDimensions lineDimensions(const FormRef& name, const F_arpx& article, const QString& customer,
                              const Dimensions& ofLine);

/// "ingmato" for order lines and "ingmatl" for delivery-note lines: the same dialog.
void registerDimensionsDialogs();

} // namespace quendral

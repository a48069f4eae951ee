#pragma once

#include "platform/base/decimal.h"

#include <QString>

#include <vector>

namespace quendral {

struct F_dopx;

/// The lines of an order, by rubric and line number.
std::vector<F_dopx> orderLines(const QString& number);

/// The quantity of a line: its three dimensions, its content and its multiplier multiplied, where a dimension or
/// multiplier left at 0 counts as 1, to 3 decimals.
Decimal lineQuantity(Decimal afm1, Decimal afm2, Decimal afm3, Decimal content, Decimal verm);
Decimal lineQuantity(const F_dopx& line);

/// What a delivery takes from an order line.
struct OrderDelivery {
    Decimal delivered; ///< the content delivered, or the pieces on a line counted in pieces
    Decimal quantity;  ///< the quantity of the delivery line
    Decimal backOrder; ///< the content that was open and stays so, never below 0
    Decimal settled;   ///< what the delivery takes off the article's ordered quantity
};

/// Lowers an open order line by a delivery of `delivered`: its open content (or its pieces, and the quantity in
/// proportion), what it delivered so far, and closes it with "J" once nothing is open. The line is not written.
/// Unless `piecesBelowZero`, a line counted in pieces keeps at least none.
OrderDelivery deliver(F_dopx& line, Decimal delivered, bool piecesBelowZero = true);

} // namespace quendral

#pragma once

#include "platform/base/decimal.h"

#include <vector>

namespace quendral {

struct F_dlpx;

// The figures of the lines of a delivery note, as its form shows them.

/// The amount of a line: its quantity (0 counting as 1) times the price per unit, less the discount, to 2 decimals;
/// with its transport, which the invoice of the note bills too.
Decimal noteLineAmount(const F_dlpx& line);

/// The total of the lines ("Totaal zendnota excl.").
Decimal noteTotal(const std::vector<F_dlpx>& lines);

/// The quantity of a line: content, dimensions and multiplier multiplied, each 0 counting as 1, to `decimals`.
Decimal noteLineQuantity(const F_dlpx& line, int decimals);

/// What the note earns on the lines whose cost is known.
struct NoteMargin {
    Decimal sales;      ///< of those lines
    Decimal cost;       ///< their purchase price times their quantity
    Decimal amount;     ///< sales less cost, before the global discount
    Decimal percentage; ///< of the sales less the global discount over the cost, less 100
};

NoteMargin noteMargin(const std::vector<F_dlpx>& lines, Decimal globalDiscount);

} // namespace quendral

#pragma once

#include <QString>

namespace quendral {

struct F_hopx;

/// "Order to delivery note" ("Maak LevBon"): after asking, makes a delivery note of what is to be delivered now of
/// the order as the form read it, lowers the order lines by it and books the stock, all in one transaction. Returns
/// the new note's number; empty when the user said No or nothing was to be delivered. Raises ConflictError, and
/// writes nothing, when another workstation changed the order meanwhile.
QString OrderLvb(const F_hopx& order);

} // namespace quendral

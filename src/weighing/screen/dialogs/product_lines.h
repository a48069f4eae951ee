#pragma once

namespace quendral {

struct Weeg;

/// Lets the user add and remove the product lines of a weighing, which are stored on OK. The weighing gets the key of
/// its lines, or loses it when there are none; storing the weighing is for the caller.
void editProductLines(Weeg& wg);

/// Only shows them.
void showProductLines(const Weeg& wg);

/// Part of registerWeighingScreen().
void registerProductLineDialogs();

} // namespace quendral

#pragma once

namespace quendral {

struct Weeg;

/// Takes names, towns and the external customer number anew from the master data, and computes the volume. Unless
/// prices are fixed on the weighing, it gets the list price when it has none or when that is always updated.
void WeegProdReplRec(Weeg& wg);

/// The same, but it leaves the customer's and the supplier's name alone, and disregards that prices are fixed.
void WeegProdRepl(Weeg& wg);

/// Stores every weighing after WeegProdRepl(), with progress. False when the user cancelled.
bool WeegProd();

/// Stores every weighing that is not in use after WeegProdReplRec(), and tells the user how that went.
void weegCorrect();

} // namespace quendral

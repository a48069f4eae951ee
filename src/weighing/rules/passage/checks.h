#pragma once

#include <QStringList>

// Whether a weighing may be made. A check gives the text of its refusal, or an empty text.

namespace quendral {

struct Weeg;

/// Kind, silo, firm, product, dangerous-goods papers and the unit of a weighing in m3.
QString checkWeighing(const Weeg& wg);

/// Soil project and customer in use, and a processor that is approved for the product.
QString checkSoilWeighing(const Weeg& wg);

/// The print setting prints a logo that the product may not carry. These refuse nothing.
QStringList logoWarnings(const Weeg& wg);

/// The customer, or the origin of incoming goods, is marked as a bad payer.
bool hasBadPayer(const Weeg& wg);

} // namespace quendral

#pragma once

#include <QString>

namespace quendral {

struct Weeg;

/// Gives the weighing its customer's price at a site (which may be empty): price, unit, transport price and the
/// invoicing text.
void priceWeighing(Weeg& wg, const QString& site);

/// Names the price that applies, delivered or collected, in `wg_factinfo`; nothing for a weighing without a price.
void describePrice(Weeg& wg);

/// Puts the surcharge code of the destination's transport zone in information file 1. Gives a text that says what is
/// missing when it cannot, and else an empty one.
QString fillTransportSurcharge(Weeg& wg);

/// The amounts of the surcharge codes in the information files that hold such codes.
void fillSurchargeAmounts(Weeg& wg);

/// "15 / 30 m3": weighed and ordered on a concrete order.
QString concreteOrderStatus(const QString& order);

} // namespace quendral

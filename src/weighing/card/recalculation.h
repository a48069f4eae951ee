#pragma once

#include <QString>

// What the record card computes from what is typed or stored. Nothing here writes to the dossier.

namespace quendral {

struct Weeg;

/// Tare, gross, net, result, status, the product's net calculation and the surcharges, whatever the status. Unlike the
/// weighing screen it adds `wg_wgcont` to the tare, and counts a pair of containers only when its first is filled.
void recalculateWeights(Weeg& wg);

/// The customer's price at a site, its unit and the invoicing text. The transport price stays as it is.
void recalculatePrice(Weeg& wg, const QString& site);

} // namespace quendral

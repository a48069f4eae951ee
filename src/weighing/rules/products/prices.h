#pragma once

#include "platform/base/decimal.h"

namespace quendral {

struct Weeg;

/// All that a price depends on.
struct PriceQuery {
    int soort = 0;
    QString product{};
    QString customer{};
    QString site{};         ///< the origin of incoming goods, else the destination
    bool delivered = false; ///< else collected
    QString soilProject{};
};

/// The query for a weighing, delivered or collected as it says.
PriceQuery priceQueryOf(const Weeg& wg);

/// A price per unit, as `wg_prijs` and `wg_eh` hold it. See PriceUnit.
struct UnitPrice {
    Decimal amount;
    QString unit;
};

struct Price {
    UnitPrice goods; ///< a special price as it is, any other less the site discount
    UnitPrice transport;
    Decimal customerDiscount;
    Decimal siteDiscount;
};

/// "Product price": what a customer pays. An unknown product costs nothing and has no unit.
Price prodPrijs(const PriceQuery& query);

/// "Weighing price": the same for a weighing, taken as collected.
Price WeegPrijs(const Weeg& wg);

/// The price that the product lists for this customer, else its own: without special prices and discounts.
UnitPrice listPrice(int soort, const QString& product, const QString& customer);

struct SpecialPrice {
    std::optional<Decimal> amount; ///< 0 is a price too
    UnitPrice transport;
};

/// "Product price of the customer": that of the soil project, else the customer's at the site, else at any site.
SpecialPrice prodPrijsKlant(const PriceQuery& query);

/// "Customer's special price": whether there is one. A soil project's counts for every kind of weighing.
bool KlantSpecialePrijs(const PriceQuery& query);

// What is invoiced, from a price unit, the net weight in kg and the volume in m3; all to two decimals.

/// "Weighing quantity": cubic metres, 1 for a load or for hours, else tonnes.
Decimal WegingAantal(const QString& unit, Decimal net, Decimal volume);
/// "Weighing price": the amount of the goods plus `transport`. Hours are priced per tonne.
Decimal WegingPrijs(const QString& unit, Decimal net, Decimal volume, Decimal price, Decimal transport = 0);
/// The amount of the transport. Hours are priced per tonne.
Decimal TransportPrijs(const QString& unit, Decimal net, Decimal volume, Decimal price);

// What a weighing bills, on every route that bills it (the invoicing screen, its delivery notes, the automatic run)
// and on the weighing lists: the site's expressions and tickets keep the three above as they are.

/// The quantity that a weighing bills in a price unit as a weighing stores it: one hour or one load, its cubic
/// metres, else its tonnes to 2 decimals.
Decimal billedQuantity(const QString& unit, Decimal net, Decimal volume);

/// The transport that a weighing bills: a price per hour or per load once, else by its cubic metres or tonnes.
Decimal billedTransport(const QString& unit, Decimal net, Decimal volume, Decimal price);

/// What a weighing bills for its goods at `price` in `unit`, with its `transport`: the billed quantity times the price,
/// both to the cent, so an hour or a load once.
Decimal billedAmount(const QString& unit, Decimal net, Decimal volume, Decimal price, Decimal transport = 0);

} // namespace quendral

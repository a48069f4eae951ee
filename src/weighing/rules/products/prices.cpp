/*
 * Finds the price of a weighing's goods and transport, and turns it into billed quantities and
 * amounts. prodPrijs() combines the list price, a special price and the site discount, where a
 * special price replaces the other two. The special price is sought at the soil project, then for
 * the customer at the site, then for the customer at any site. The amount functions choose a
 * quantity by price unit; the billed ones first trim the unit, since stored units can be padded,
 * and hand the rest to the plain ones.
 */
#include "weighing/rules/products/prices.h"

#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/products.h"
#include "schema/grond.h"
#include "schema/grond_produkt.h"
#include "schema/klant_prijzen_aanvoer.h"
#include "schema/klant_prijzen_afvoer.h"
#include "schema/klkort.h"
#include "schema/klprz.h"
#include "schema/weeg.h"
#include "weighing/rules/products/product.h"

namespace quendral {
namespace {

bool isTrade(int soort)
{
    return soort == Soort::Aanvoer || soort == Soort::Afvoer;
}

/// The customer's row of `klprz`, or one made of the product's own price.
Klprz listedFor(int soort, const QString& code, const QString& customer)
{
    // Price and unit fall back separately: a customer's row that has a price but no unit keeps its
    // price and takes the product's unit.
    Klprz listed;
    const Product product = productOf(soort, code);
    if (!readByKey(listed, *Klprz::klant, Key(ProductTable::of(soort), code, customer)))
        listed.kp_prijs = product.av_prijs;
    // The product forms ask no unit with a customer's price.
    if (listed.kp_eh.isEmpty())
        listed.kp_eh = product.av_eh;
    return listed;
}

Decimal siteDiscount(const PriceQuery& query)
{
    // Only kinds other than incoming and outgoing stop here; for those two the discount is looked
    // up even with a blank product or site.
    if (!isTrade(query.soort) && (isBlank(query.product) || isBlank(query.site)))
        return 0;
    const auto discount = find(Klkort::werf, ProductTable::of(query.soort), query.product, query.site);
    return discount ? discount->kk_kort : 0;
}

std::optional<Grond_produkt> soilPrice(const PriceQuery& query)
{
    if (isBlank(query.soilProject))
        return std::nullopt;
    // When several rows match, the last one in the cursor's order decides.
    return Cursor<Grond_produkt>()
        .where(col(&Grond_produkt::gp_grond) == query.soilProject && col(&Grond_produkt::gp_produkt) == query.product)
        .lastRecord();
}

std::optional<Decimal> customerPrice(const PriceQuery& query)
{
    using Line = Klant_prijzen_aanvoer;
    if (!isTrade(query.soort))
        return std::nullopt;
    // Rows of either table are read as the incoming type, so the fields used here must stay alike
    // in both.
    const auto line = Cursor<Line>(query.soort == Soort::Aanvoer ? *Line::code : *Klant_prijzen_afvoer::code)
                          .range(query.customer)
                          .where(col(&Line::kpa_produkt) == query.product && col(&Line::kpa_werf) == query.site)
                          .lastRecord();
    return line ? std::optional(query.delivered ? line->kpa_prijs2 : line->kpa_prijs1) : std::nullopt;
}

UnitPrice projectTransport(const PriceQuery& query)
{
    const auto project =
        query.delivered && !isBlank(query.soilProject) ? find(Grond::code, query.soilProject) : std::nullopt;
    return project ? UnitPrice{project->gr_transport_prijs, project->gr_transport_eh} : UnitPrice();
}

// The blank site also marks the query as widened, which is what ends the recursion in
// prodPrijsKlant().
PriceQuery atAnySite(PriceQuery query)
{
    query.site.clear();
    query.soilProject.clear();
    return query;
}

Decimal pricedQuantity(const QString& unit, Decimal net, Decimal volume)
{
    if (trimRight(unit) == PriceUnit::CubicMetre)
        return volume;
    // Everything else, hours included, counts as tonnes: 12340 kg gives 12.34.
    return unit == PriceUnit::Load ? 1 : net / 1000;
}

} // namespace

PriceQuery priceQueryOf(const Weeg& wg)
{
    const QString& site = wg.wg_soort == Soort::Aanvoer ? wg.wg_herkomst : wg.wg_bestem;
    return {wg.wg_soort, wg.wg_prod, wg.wg_klt, site, wg.wg_geleverd, wg.wg_grond};
}

Price prodPrijs(const PriceQuery& query)
{
    const Klprz listed = listedFor(query.soort, query.product, query.customer);
    const SpecialPrice special = prodPrijsKlant(query);
    const Decimal discount = siteDiscount(query);
    // With a list price of 10 and a discount of 1.50 the goods cost 8.50; a special price of 9
    // stays 9, and the discount is still reported beside it.
    return {.goods = {special.amount.value_or(listed.kp_prijs - discount), listed.kp_eh},
            .transport = special.transport,
            .customerDiscount = listed.kp_kort,
            .siteDiscount = discount};
}

Price WeegPrijs(const Weeg& wg)
{
    PriceQuery query = priceQueryOf(wg);
    // As collected, the customer's first price applies and the project's transport price is left
    // out.
    query.delivered = false;
    return prodPrijs(query);
}

UnitPrice listPrice(int soort, const QString& product, const QString& customer)
{
    const Klprz listed = listedFor(soort, product, customer);
    return {listed.kp_prijs, listed.kp_eh};
}

SpecialPrice prodPrijsKlant(const PriceQuery& query)
{
    if (const auto soil = isTrade(query.soort) ? soilPrice(query) : std::nullopt) {
        // An outgoing delivery takes the transport price from the soil project's product row; the
        // other cases take it from the project itself, which gives one only when delivered.
        if (query.soort == Soort::Afvoer && query.delivered)
            return {soil->gp_prijs, {soil->gp_transport_prijs, soil->gp_transport_eh}};
        return {soil->gp_prijs, projectTransport(query)};
    }
    const auto amount = customerPrice(query);
    // Runs at most once more, since the widened query has a blank site.
    if (!amount && !isBlank(query.site))
        return prodPrijsKlant(atAnySite(query));
    return {amount, projectTransport(query)};
}

bool KlantSpecialePrijs(const PriceQuery& query)
{
    // This tests whether a row exists and not its amount, so a special price of 0 counts.
    return soilPrice(query) || customerPrice(query) || (!isBlank(query.site) && customerPrice(atAnySite(query)));
}

Decimal WegingAantal(const QString& unit, Decimal net, Decimal volume)
{
    return unit == PriceUnit::Hour ? 1 : pricedQuantity(unit, net, volume).rounded(2);
}

Decimal WegingPrijs(const QString& unit, Decimal net, Decimal volume, Decimal price, Decimal transport)
{
    // The quantity is not rounded before multiplying: 12347 kg at 8.00 per tonne gives 98.776, so
    // 98.78.
    return (pricedQuantity(unit, net, volume) * price + transport).rounded(2);
}

Decimal TransportPrijs(const QString& unit, Decimal net, Decimal volume, Decimal price)
{
    return WegingPrijs(unit, net, volume, price);
}

Decimal billedQuantity(const QString& unit, Decimal net, Decimal volume)
{
    // The test for hours in WegingAantal() is exact, so a padded unit would otherwise be billed by
    // weight.
    return WegingAantal(trimRight(unit), net, volume);
}

Decimal billedTransport(const QString& unit, Decimal net, Decimal volume, Decimal price)
{
    const QString trimmed = trimRight(unit);
    // Without this branch a price of 60 per hour would be multiplied by the tonnes: 12000 kg would
    // bill 720 and not 60.
    if (trimmed == PriceUnit::Hour || trimmed == PriceUnit::Load)
        return price.rounded(2);
    return TransportPrijs(trimmed, net, volume, price);
}

Decimal billedAmount(const QString& unit, Decimal net, Decimal volume, Decimal price, Decimal transport)
{
    // Quantity and price are each rounded before they are multiplied, so that the amount agrees
    // with the figures shown: 12347 kg at 8.00 is 12.35 x 8.00 = 98.80. The transport is added as
    // given, without rounding here.
    return (billedQuantity(unit, net, volume) * price.rounded(2)).rounded(2) + transport;
}

} // namespace quendral

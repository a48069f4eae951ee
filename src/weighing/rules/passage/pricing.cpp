/*
 * Fills in the price, invoicing text and surcharges of a weighing, and words the progress of a
 * concrete order. The functions that take a weighing change it in memory only, so the caller has
 * to store it. The surcharge code has to be filled in before its amount is worked out, since the
 * amount is looked up by that code.
 */
#include "weighing/rules/passage/pricing.h"

#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/transportzone.h"
#include "schema/transportzone_gemeentes.h"
#include "schema/weeg.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/surcharges.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {

void priceWeighing(Weeg& wg, const QString& site)
{
    PriceQuery query = priceQueryOf(wg);
    query.site = site;
    const Price price = prodPrijs(query);
    wg.wg_prijs = price.goods.amount;
    wg.wg_eh = price.goods.unit;
    wg.wg_prijs_transport = price.transport.amount;
    wg.wg_transport_eh = price.transport.unit;
    // Comes last, because it looks at the price that was just set.
    describePrice(wg);
}

void describePrice(Weeg& wg)
{
    // The earlier invoicing text stays when the price is zero, and also for a kind other than
    // incoming or outgoing.
    if (wg.wg_prijs.isZero())
        return;
    if (wg.wg_soort == Soort::Aanvoer)
        wg.wg_factinfo = wg.wg_geleverd ? KiesTaal("_SYSTEEM.FACTURATIE.AANVOER.PRIJS2")
                                        : KiesTaal("_SYSTEEM.FACTURATIE.AANVOER.PRIJS1");
    else if (wg.wg_soort == Soort::Afvoer)
        wg.wg_factinfo = wg.wg_geleverd ? KiesTaal("_SYSTEEM.FACTURATIE.AFVOER.PRIJS2")
                                        : KiesTaal("_SYSTEEM.FACTURATIE.AFVOER.PRIJS1");
}

// Follows the destination's code to its postal code, from there to the town's transport zone, and
// so to the zone's surcharge code. The weighing is written only after every lookup has succeeded,
// so a returned message means that it is unchanged.
QString fillTransportSurcharge(Weeg& wg)
{
    if (wg.wg_bestem.isEmpty())
        return translated("Geen bestemming ingevuld !");
    const auto destination = find(Bestem::code, wg.wg_bestem);
    if (!destination || destination->bs_pnr.isEmpty())
        return translated("Geen postcode ingevuld bij bestemming !");
    const auto town = find(Transportzone_gemeentes::code, destination->bs_pnr);
    if (!town)
        return translated("Geen transportzone ingevuld bij gemeente!");
    const auto zone = find(Transportzone::code, town->tzg_transportzone);
    if (!zone || zone->tz_toeslag.isEmpty())
        return translated("Geen toeslagcode ingevuld bij transportzone!");
    wg.wg_info_code1 = zone->tz_toeslag;
    return {};
}

void fillSurchargeAmounts(Weeg& wg)
{
    // When the setting is off, the amount keeps the value it had.
    if (sysvar.weeg_scherm_infobestand1_toeslag)
        wg.wg_toeslag1 = WeegToeslag(wg.wg_info_code1, wg);
    if (sysvar.weeg_scherm_infobestand2_toeslag)
        wg.wg_toeslag2 = WeegToeslag(wg.wg_info_code2, wg);
}

QString concreteOrderStatus(const QString& order)
{
    const auto [weighed, ordered] = GetOrderTotaal(order);
    return xSTR(weighed) + " / " + xSTR(ordered) + " m3";
}

} // namespace quendral

/*
 * Recomputes in place what a weighing derives from its weights, containers and keys, in two
 * independent steps: the weights with their results, and the price with its unit and text.
 */
#include "weighing/card/recalculation.h"

#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/pricing.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/products/prices.h"

namespace quendral {

void recalculateWeights(Weeg& wg)
{
    const Decimal first = firstWeight(wg), second = secondWeight(wg);
    const Decimal firstLoad = first - pairWeight(wg.wg_container1, wg.wg_container2);
    const Decimal secondLoad = second - pairWeight(wg.wg_container3, wg.wg_container4);
    wg.wg_tarra = std::min(first, second) + wg.wg_wgcont;
    wg.wg_bruto = std::max(first, second);
    // Weights of 15000 and 40000 with container pairs of 1000 and 3000 give loads of 14000 and
    // 37000: a net of 23000, not 25000.
    wg.wg_netto = (firstLoad - secondLoad).abs();
    wg.wg_netres = netResult(wg);
    if (wg.wg_wg1a > 0 && wg.wg_wg2a > 0)
        wg.wg_status = WeegStatus::Complete;
    if (isComplete(wg))
        runNetCalculation(wg);
    fillSurchargeAmounts(wg);
}

void recalculatePrice(Weeg& wg, const QString& site)
{
    wg.wg_prijs = prodPrijs({wg.wg_soort, wg.wg_prod, wg.wg_klt, site, wg.wg_geleverd}).goods.amount;
    wg.wg_eh = prodPrijs({wg.wg_soort, wg.wg_prod, wg.wg_klt}).goods.unit;
    describePrice(wg);
}

} // namespace quendral

/*
 * Carries a weighing over to its order, containers, batch location and silo. Only the order can
 * refuse, so its result has to be looked at before the weighing is stored. A container, location
 * or silo code that is not found is passed over without a word. Weights are added with increment
 * instead of being written back as a total.
 */
#include "stations/cycle/records/bookings.h"

#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/vehicles.h"
#include "schema/codes/weighing.h"
#include "schema/containers.h"
#include "schema/locaties.h"
#include "schema/orders.h"
#include "schema/silo.h"
#include "schema/weeg.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {
namespace {

bool movesGoods(const Weeg& wg)
{
    return wg.wg_soort == Soort::Aanvoer || wg.wg_soort == Soort::Afvoer;
}

} // namespace

OrderRefusal cyclus_save_controleorder(const QString& code, Decimal kg, bool isTyped)
{
    if (code.isEmpty())
        return OrderRefusal::None;
    serialize("order " + code);
    auto order = find(Orders::code, code);
    if (!order)
        return OrderRefusal::Unknown;
    if (isTyped && order->od_afgesloten)
        return OrderRefusal::Closed;
    // The last check for a typed order, so a closed order is reported as Closed even while someone
    // holds it.
    if (isTyped && !Lock::tryTake(*order))
        return OrderRefusal::InUse;
    // Reaching the maximum already counts as too much: with 700 weighed of 1000, a load of 299 is
    // taken and one of 300 refused.
    if (!isTyped && order->od_gewogen + kg >= order->od_max)
        return OrderRefusal::Exceeded;

    const Decimal weighed = increment(*order, &Orders::od_gewogen, kg);
    // With a maximum of 1000 and an ordergrens of 50, a total of 1000 leaves the order open and
    // 1050 closes it. The load that gets there has already been added.
    if (isTyped && weighed >= order->od_max + sysvar.autocyclus_ordergrens) {
        order->od_afgesloten = true;
        update(*order, OnConflict::Overwrite);
    }
    return OrderRefusal::None;
}

void cyclus_save_containers_update(const Weeg& wg)
{
    if (!movesGoods(wg))
        return;
    // Incoming goods bring containers 1 and 2 at the first weighing, and 3 and 4 leave at the
    // second. Outgoing goods turn this round: 1 and 2 leave, 3 and 4 arrive.
    const bool arrive = (wg.wg_soort == Soort::Aanvoer) != isComplete(wg);
    for (const QString& code :
         isComplete(wg) ? QList{wg.wg_container3, wg.wg_container4} : QList{wg.wg_container1, wg.wg_container2}) {
        if (auto container = code.isEmpty() ? std::nullopt : find(Containers::code, code)) {
            container->con_status = arrive ? ContainerStatus::OnSite : ContainerStatus::Gone;
            container->con_aangepast = now();
            container->con_weegfiche = wg.wg_nr;
            update(*container, OnConflict::Overwrite);
        }
    }
}

void cyclus_save_updatelocatie(const Weeg& wg)
{
    if (!isComplete(wg) || wg.wg_soort != Soort::Afvoer || wg.wg_locatie.isEmpty())
        return;
    if (auto location = find(Locaties::code, wg.wg_locatie))
        increment(*location, &Locaties::lc_gewicht, wg.wg_netto);
}

void updatesilo(const Weeg& wg)
{
    // A weighing that names a silo but neither brings nor takes goods books nothing.
    if (wg.wg_silo.isEmpty())
        UpdateSilo(wg);
    else if (auto silo = movesGoods(wg) ? find(Silo::code, wg.wg_silo) : std::nullopt)
        increment(*silo, &Silo::sl_voorr, GetProduktAantal(wg.wg_soort, wg.wg_netto));
}

} // namespace quendral

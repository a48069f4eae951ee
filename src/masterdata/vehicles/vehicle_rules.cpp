#include "masterdata/vehicles/vehicle_rules.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "schema/laadmax.h"
#include "schema/tarra.h"
#include "weighing/rules/access/badges.h"

namespace quendral {

QString settleTag(Tarra& vehicle)
{
    if (vehicle.tar_tag.isEmpty())
        return {};
    vehicle.tar_tag = vehicle.tar_tag.trimmed().rightJustified(tagWidth, u'0');
    const auto other = Cursor(Tarra::tagcode)
                           .range(vehicle.tar_tag)
                           .where(col(&Tarra::tar_nrplaat) != vehicle.tar_nrplaat)
                           .firstRecord();
    return other ? other->tar_nrplaat : QString();
}

void takeLoadLimits(Tarra& vehicle, const Laadmax& limits)
{
    constexpr Decimal largest = 99'999;
    const auto take = [&](Decimal& maximum, Decimal limit) {
        if (!limit.isZero())
            maximum = std::min(limit, largest);
    };
    take(vehicle.tar_maxbrut, limits.lm_max);
    take(vehicle.tar_maxnet, limits.lm_maxnet);
    take(vehicle.tar_maxtar, limits.lm_maxtar);
}

QString createBadge(const Tarra& vehicle)
{
    Badges card;
    card.bd_soort = ms_weegsoort == Soort::ByProduct ? 0 : ms_weegsoort;
    card.bd_nrplaat = vehicle.tar_nrplaat;
    card.bd_trsp = vehicle.tar_trsp;
    createBadge(card);
    return card.bd_code;
}

} // namespace quendral

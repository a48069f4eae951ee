#include "masterdata/vehicles/vehicle_rules.h"

#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/laadmax.h"
#include "schema/tarra.h"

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
    constexpr int anyKind = 5;
    const auto isTaken = [](const QString& code) { return exists(Badges::code, code) || exists(Badges::badge, code); };

    Badges badge;
    badge.bd_toestand = sysvar.badge_toestand;
    badge.bd_weging = BadgeStep::FirstDue;
    badge.bd_tick2 = true;
    badge.bd_tickaant = 1;
    badge.bd_weegnr = true;
    badge.bd_soort = ms_weegsoort == anyKind ? 0 : ms_weegsoort;
    badge.bd_nrplaat = vehicle.tar_nrplaat;
    badge.bd_trsp = vehicle.tar_trsp;
    transaction([&] {
        badge.bd_code = badge.bd_badgenr = drawCode("BDG", fieldOf(&Badges::bd_code).width, isTaken);
        insert(badge);
    });
    return badge.bd_code;
}

} // namespace quendral

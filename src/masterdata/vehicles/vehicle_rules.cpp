/*
 * Works out what a vehicle takes from a load-limit code and which badge is made from a vehicle.
 * takeLoadLimits() changes only the record in memory and leaves saving to the form, whereas
 * createBadge() stores its result at once.
 */
#include "masterdata/vehicles/vehicle_rules.h"

#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "schema/laadmax.h"
#include "schema/tarra.h"
#include "weighing/rules/access/badges.h"

namespace quendral {

QString takeLoadLimits(Tarra& vehicle, const QString& code)
{
    constexpr int largest = 99'999;
    // An unknown code falls back on a default Laadmax, so it gives no message of its own.
    const Laadmax limits = find(Laadmax::code, code).value_or(Laadmax());
    // All three limits are tested before the first is copied, so a refusal leaves the vehicle
    // untouched. With 44000, 30000 and 100000 the last one refuses the whole code; 99999 still
    // fits.
    if (std::max({limits.lm_max, limits.lm_maxnet, limits.lm_maxtar}) > largest)
        return translated("Landcode %1 heeft een maximum boven %2 kg, en dat past hier niet.").arg(code).arg(largest);

    // Zero stands for a limit that is not set: a gross limit of 44000 with a net limit of 0
    // replaces tar_maxbrut and leaves tar_maxnet alone.
    const auto take = [](Decimal& maximum, Decimal limit) {
        if (!limit.isZero())
            maximum = limit;
    };
    take(vehicle.tar_maxbrut, limits.lm_max);
    take(vehicle.tar_maxnet, limits.lm_maxnet);
    take(vehicle.tar_maxtar, limits.lm_maxtar);
    return {};
}

QString createBadge(const Tarra& vehicle)
{
    Badges card;
    // A by-product installation writes kind 0 on the badge; the others write their own kind.
    card.bd_soort = ms_weegsoort == Soort::ByProduct ? 0 : ms_weegsoort;
    card.bd_nrplaat = vehicle.tar_nrplaat;
    card.bd_trsp = vehicle.tar_trsp;
    // This is the overload for a Badges record. It has to come before the return, because bd_code
    // is not filled in here and is read from the card afterwards.
    createBadge(card);
    return card.bd_code;
}

} // namespace quendral

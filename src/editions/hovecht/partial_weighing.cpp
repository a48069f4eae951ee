#include "editions/hovecht/partial_weighing.h"

#include "lib/translation/translation.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"

namespace quendral::hovecht {

void storeReading(Weeg& wg, WeightPart part, const Weight& reading)
{
    if (wg.wg_type != WeegType::First && wg.wg_type != WeegType::Second)
        return;
    // Part a of a weighing starts it afresh, so a whole weighing leaves no part b behind.
    recordWeight(wg, wg.wg_type, part, reading);
}

std::optional<Weight> typedReading(Weeg& wg, const Weight& first, const Weight& second)
{
    const auto takeFirst = [&] {
        wg.wg_wg1a = first.kg;
        wg.wg_wg1adat = first.date;
        wg.wg_wg1auur = first.time;
    };
    Weight reading = second;
    if (wg.wg_type == WeegType::Second) {
        takeFirst();
    } else if (second.kg.isZero()) {
        reading = first;
    } else {
        takeFirst();
        wg.wg_type = WeegType::Second;
    }
    if (reading.kg.isZero())
        return std::nullopt;
    wg.wg_manueel = true;
    return reading;
}

bool completeParts(Weeg& wg)
{
    const Decimal first = wg.wg_wg1a.isZero() ? Decimal() : firstWeight(wg);
    if (wg.wg_wg2a.isZero() || first.isZero() || wg.wg_status == WeegStatus::Complete)
        return false;
    const Decimal second = secondWeight(wg);
    wg.wg_status = WeegStatus::Complete;
    wg.wg_tarra = std::min(first, second);
    wg.wg_bruto = std::max(first, second);
    wg.wg_netto = wg.wg_bruto - wg.wg_tarra;
    return true;
}

QString readingRefusal(const Weeg& wg)
{
    // A reading would change a weight of a complete weighing, and not its results.
    if (wg.wg_status == WeegStatus::Complete)
        return translated("Deze weging is al afgewerkt");
    if (wg.wg_type == 0)
        return KiesTaal("Weging.Kies Weegtype");
    return {};
}

} // namespace quendral::hovecht

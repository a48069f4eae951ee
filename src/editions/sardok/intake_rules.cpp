/*
 * Holds the arithmetic and the record changes of an intake weighing, apart from its screen. A
 * reading, from the indicator or typed, goes through storeReading, which takes off the truck's
 * weight and picks the place by wg_type; completeIntake then works out the results. takeStoredTare
 * and wgahw prepare the record for another reading, the first by moving wg_type to the second
 * weighing, the second by starting a trailer at its first.
 */
#include "editions/sardok/intake_rules.h"

#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "weighing/dialogs/manual_weight.h"
#include "weighing/rules/passage/completion.h"

namespace quendral::sardok {
namespace {

QString newEventNumber()
{
    return NullLead(NieuwNummer("WGI"), 6);
}

// The column beside a weight that remembers what was taken off it for the truck.
Decimal* truckColumn(Weeg& wg, int weighing, WeightPart part)
{
    const bool first = weighing == WeegType::First;
    if (part == WeightPart::A)
        return first ? &wg.wg_gw1avw : &wg.wg_gw2avw;
    return first ? &wg.wg_gw1bvw : &wg.wg_gw2bvw;
}

} // namespace

Decimal truckWeight(const Weeg& trailer, int weighing, WeightPart part)
{
    if (trailer.wg_wgnrvw.isEmpty())
        return 0;
    // A truck number that is not found counts as no truck, so the reading is then stored whole.
    const std::optional<Weeg> truck = find(Weeg::nr2, trailer.wg_wgnrvw);
    return truck ? weightOf(*truck, weighing, part).kg : Decimal(0);
}

void storeReading(Weeg& wg, WeightPart part, const Weight& reading)
{
    // Any type other than Second counts as First.
    const int weighing = wg.wg_type == WeegType::Second ? WeegType::Second : WeegType::First;
    const Decimal truck = truckWeight(wg, weighing, part);
    Weight stored = reading;
    // A trailer read at 24000 kg behind a truck of 9000 kg is stored as 15000, with 9000 in the
    // truck's column, so the reading can be rebuilt.
    stored.kg = reading.kg - truck;
    stored.nr = newEventNumber();
    // The indicator's legal memory belongs to the whole vehicle, and this screen keeps none of it.
    stored.alibiNr = 0;
    stored.alibiInfo.clear();
    setWeight(wg, weighing, part, stored);
    *truckColumn(wg, weighing, part) = truck;
}

std::optional<Weight> typedReading(Weeg& wg, const ManualWeights& typed)
{
    if (!typed.WegingOk)
        return std::nullopt;
    // The changes go on a copy, so a cancelled or zero entry leaves `wg` as it was.
    Weeg corrected = wg;
    const auto correctFirst = [&] {
        Weight first = weightOf(corrected, WeegType::First, WeightPart::A);
        first.kg = typed.gewicht1;
        first.date = typed.dat1;
        first.time = typed.uur1;
        setWeight(corrected, WeegType::First, WeightPart::A, first);
    };
    Weight reading{.kg = typed.gewicht2, .date = typed.dat2, .time = typed.uur2};
    if (wg.wg_type == WeegType::Second) {
        correctFirst();
    } else if (typed.gewicht2.isZero()) {
        // With the first weight alone typed, that weight is itself the reading.
        reading = {.kg = typed.gewicht1, .date = typed.dat1, .time = typed.uur1};
    } else {
        // Both weights typed on a first weighing: the first is filled in here, and the type moves
        // on so that storeReading puts the second in its own place.
        correctFirst();
        corrected.wg_type = WeegType::Second;
    }
    if (reading.kg.isZero())
        return std::nullopt;
    corrected.wg_manueel = true;
    wg = corrected;
    return reading;
}

void completeIntake(Weeg& wg)
{
    const Decimal first = firstWeight(wg);
    const Decimal second = secondWeight(wg);
    // The isComplete test keeps results that were worked out before from being replaced.
    if (!first.isZero() && !second.isZero() && !isComplete(wg)) {
        wg.wg_status = WeegStatus::Complete;
        // The order of the weighings does not matter: 15000 then 40000, or 40000 then 15000, both
        // give gross 40000, tare 15000 and net 25000.
        wg.wg_bruto = std::max(first, second);
        wg.wg_tarra = std::min(first, second);
        wg.wg_netto = wg.wg_bruto - wg.wg_tarra;
        wg.wg_netres = netResult(wg);
    }
    wg.wg_wgstatus = wg.wg_type == WeegType::First ? 1 : 2;
}

bool hasDimensions(const Weeg& wg)
{
    return std::ranges::any_of(
        std::initializer_list<Decimal>{wg.wg_afm1, wg.wg_afm2, wg.wg_afm3, wg.wg_afm4, wg.wg_afm5, wg.wg_afm6},
        [](Decimal d) { return !d.isZero(); });
}

Decimal volumeOf(const Weeg& wg)
{
    // Blocks of 2 x 3 x 1 and 4 x 2 x 1 give 6 + 8 = 14. A dimension left at 0 makes its own block
    // 0, not the other.
    return wg.wg_afm1 * wg.wg_afm2 * wg.wg_afm3 + wg.wg_afm4 * wg.wg_afm5 * wg.wg_afm6;
}

void wgahw(Weeg& wg)
{
    // Kept before the number is cleared below; it becomes the trailer's link to its truck, by
    // which truckWeight finds it.
    const QString truck = wg.wg_nr;
    Weeg trailer = wg;
    trailer.detachRow();
    trailer.wg_wgnrvw = truck;
    trailer.wg_code.clear();
    trailer.wg_nr.clear();
    setWeight(trailer, WeegType::First, WeightPart::A, {.kg = 0, .date = today(), .time = now().timeText()});
    setWeight(trailer, WeegType::First, WeightPart::B, {});
    setWeight(trailer, WeegType::Second, WeightPart::A, {});
    setWeight(trailer, WeegType::Second, WeightPart::B, {});
    trailer.wg_gw1avw = trailer.wg_gw1bvw = trailer.wg_gw2avw = trailer.wg_gw2bvw = 0;
    trailer.wg_type = WeegType::First;
    trailer.wg_status = WeegStatus::Open;
    trailer.wg_bruto = trailer.wg_netto = 0;
    trailer.wg_wgstatus = 1;
    // With wg_wgahw off, the trailer's own first weighing does not start yet another trailer.
    trailer.wg_vasttar = trailer.wg_opntar = trailer.wg_opvolg = trailer.wg_wgahw = false;
    for (Decimal* number :
         {&trailer.wg_afm1, &trailer.wg_afm2, &trailer.wg_afm3, &trailer.wg_afm4, &trailer.wg_afm5, &trailer.wg_afm6,
          &trailer.wg_vol1, &trailer.wg_gwlv, &trailer.wg_netaft, &trailer.wg_netaftp})
        *number = 0;
    // The goods and the plate are the trailer's own and are entered anew; supplier, transporter
    // and certificate stay as copied.
    for (QString* text :
         {&trailer.wg_voleh, &trailer.wg_ext1, &trailer.wg_ext2, &trailer.wg_ext3, &trailer.wg_ext4, &trailer.wg_ext5,
          &trailer.wg_ext6, &trailer.wg_prod, &trailer.wg_kwal, &trailer.wg_keuze, &trailer.wg_afkomst,
          &trailer.wg_opm1, &trailer.wg_opm2, &trailer.wg_transfafd, &trailer.wg_nrplaat})
        text->clear();
    wg = trailer;
}

void takeStoredTare(Weeg& wg, Decimal kg)
{
    wg.wg_vasttar = true;
    setWeight(wg, WeegType::First, WeightPart::A, {.kg = kg, .date = today(), .time = now().timeText()});
    // Set after setWeight, because the weight passed there carries no number.
    wg.wg_wg1anr = newEventNumber();
    setWeight(wg, WeegType::First, WeightPart::B, {});
    // The next reading then goes to the second weighing and can complete the record at once.
    wg.wg_type = WeegType::Second;
}

} // namespace quendral::sardok

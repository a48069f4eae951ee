/*
 * Moves the four weights of a weighing, two weighings of two parts each, between the record and
 * plain Weight values. One table of member pointers says which six fields hold each weight, and
 * weightOf() and setWeight() both go through it. A fresh reading passes through recordWeight(),
 * which gives it a new number; a known tare or a correction of the first weight draws none. Part A
 * has to be recorded before part B, because recording A blanks B.
 */
#include "weighing/rules/passage/weights.h"

#include "lib/numbering/counters.h"
#include "lib/text/text.h"
#include "platform/base/clock.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"

namespace quendral {
namespace {

struct WeightFields {
    Decimal Weeg::*kg;
    Date Weeg::*date;
    QString Weeg::*time;
    qint64 Weeg::*alibiNr;
    QString Weeg::*alibiInfo;
    QString Weeg::*nr;
};

const WeightFields& fieldsOf(int weighing, WeightPart part)
{
    using W = Weeg;
    static constexpr WeightFields fields[2][2] = {
        {{&W::wg_wg1a, &W::wg_wg1adat, &W::wg_wg1auur, &W::wg_wg1aalibinr, &W::wg_wg1aalibiinfo, &W::wg_wg1anr},
         {&W::wg_wg1b, &W::wg_wg1bdat, &W::wg_wg1buur, &W::wg_wg1balibinr, &W::wg_wg1balibiinfo, &W::wg_wg1bnr}},
        {{&W::wg_wg2a, &W::wg_wg2adat, &W::wg_wg2auur, &W::wg_wg2aalibinr, &W::wg_wg2aalibiinfo, &W::wg_wg2anr},
         {&W::wg_wg2b, &W::wg_wg2bdat, &W::wg_wg2buur, &W::wg_wg2balibinr, &W::wg_wg2balibiinfo, &W::wg_wg2bnr}}};
    // The comparisons serve as indexes 0 and 1, so a `weighing` other than Second silently means
    // the first one.
    return fields[weighing == WeegType::Second][part == WeightPart::B];
}

/// Keeps the number and the legal-memory entry that the first weight has.
void correctFirstWeight(Weeg& wg, const Weight& typed)
{
    wg.wg_wg1a = typed.kg;
    wg.wg_wg1adat = typed.date;
    wg.wg_wg1auur = typed.time;
}

} // namespace

Weight Weight::takenNow(Decimal kg)
{
    const DateTime moment = now();
    return {kg, moment.date(), moment.timeText()};
}

Weight weightOf(const Weeg& wg, int weighing, WeightPart part)
{
    const WeightFields& at = fieldsOf(weighing, part);
    // `stay` is not among the mapped fields, so a weight read back from a record has 0 there.
    return {wg.*at.kg, wg.*at.date, wg.*at.time, wg.*at.alibiNr, wg.*at.alibiInfo, wg.*at.nr};
}

void setWeight(Weeg& wg, int weighing, WeightPart part, const Weight& weight)
{
    const WeightFields& at = fieldsOf(weighing, part);
    wg.*at.kg = weight.kg;
    wg.*at.date = weight.date;
    wg.*at.time = weight.time;
    wg.*at.alibiNr = weight.alibiNr;
    wg.*at.alibiInfo = weight.alibiInfo;
    wg.*at.nr = weight.nr;
}

void recordWeight(Weeg& wg, int weighing, WeightPart part, Weight weight)
{
    // It is no key: past 999999 the last six digits serve, and no weighing is refused.
    weight.nr = NullLead(NieuwNummer("WGI"), 6);
    setWeight(wg, weighing, part, weight);
    if (part == WeightPart::A)
        setWeight(wg, weighing, WeightPart::B, {});
}

bool lacksFirstPart(const Weeg& wg)
{
    const bool due = wg.wg_type == WeegType::First || wg.wg_type == WeegType::Second;
    // The type doubles as the `weighing` argument, which is valid only because `due` has limited
    // it to First or Second.
    return due && weightOf(wg, wg.wg_type, WeightPart::A).kg.isZero();
}

Decimal firstWeight(const Weeg& wg)
{
    return wg.wg_wg1a + wg.wg_wg1b;
}

Decimal secondWeight(const Weeg& wg)
{
    return wg.wg_wg2a + wg.wg_wg2b;
}

void takeKnownTare(Weeg& wg, Decimal kg)
{
    wg.wg_vasttar = true;
    // The new weight has no legal-memory entry, so storing it also erases the one that a former
    // first weight had.
    Weight tare = Weight::takenNow(kg);
    tare.nr = wg.wg_wg1anr; // A preparatory weighing may have one on its ticket.
    setWeight(wg, WeegType::First, WeightPart::A, tare);
    setWeight(wg, WeegType::First, WeightPart::B, {});
    if (wg.wg_type != WeegType::Preparatory)
        wg.wg_type = WeegType::Second;
}

bool recordTypedWeights(Weeg& wg, WeightPart part, const Weight& first, const Weight& second)
{
    // Kept before the type changes below. With the second weight at 0, a typed first weight of
    // 12000 is accepted only while the first is due.
    const bool secondIsDue = wg.wg_type == WeegType::Second;
    if (second.kg.isZero() && (secondIsDue || first.kg.isZero()))
        return false;

    if (second.kg.isZero()) {
        recordWeight(wg, WeegType::First, WeightPart::A, first);
    } else {
        // When the first weighing was still due, both weights arrive at once and the second is
        // taken whole, as part A, whatever `part` says.
        recordWeight(wg, WeegType::Second, secondIsDue ? part : WeightPart::A, second);
        correctFirstWeight(wg, first);
        wg.wg_type = WeegType::Second;
    }
    wg.wg_manueel = true;
    return true;
}

} // namespace quendral

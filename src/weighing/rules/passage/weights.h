#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

namespace quendral {

struct Weeg;

/// One weight as a weighing keeps it.
struct Weight {
    Decimal kg{};
    Date date{};
    QString time{};
    qint64 alibiNr = 0;  ///< its entry in the indicator's legal memory
    QString alibiInfo{}; ///< the moment that the legal memory stored with it
    QString nr{};        ///< its event number
    quint64 stay = 0;    ///< the bridge's stay whose truck it weighed (`BridgeState`)

    /// So many kg, at this moment.
    static Weight takenNow(Decimal kg);
};

/// A weighing is taken in one go (part A) or in two parts.
enum class WeightPart { A, B };

/// What a weigh button reads (deel): the whole weighing, or the first or the second of its two parts.
enum class Deel { Whole, First, Second };

/// Where a reading of that part goes: the second part is B, the others A.
constexpr WeightPart partOf(Deel deel)
{
    return deel == Deel::Second ? WeightPart::B : WeightPart::A;
}

/// The weighing that is due has no part A yet, so that its second part cannot be read.
bool lacksFirstPart(const Weeg& wg);

/// One of the four weights; `weighing` is `WeegType::First` or `WeegType::Second`.
Weight weightOf(const Weeg& wg, int weighing, WeightPart part);
void setWeight(Weeg& wg, int weighing, WeightPart part, const Weight& weight);

/// Puts a weight that was just read in its place, under a new event number. Part A starts that weighing afresh.
void recordWeight(Weeg& wg, int weighing, WeightPart part, Weight weight);

/// Both parts together.
Decimal firstWeight(const Weeg& wg);
Decimal secondWeight(const Weeg& wg);

/// Makes a vehicle's known tare the first weight, so that one weighing completes the record.
void takeKnownTare(Weeg& wg, Decimal kg);

/// Takes the weights that the operator typed while weighing `part`. False, and nothing changed, when the one that is
/// due was left at 0.
bool recordTypedWeights(Weeg& wg, WeightPart part, const Weight& first, const Weight& second);

} // namespace quendral

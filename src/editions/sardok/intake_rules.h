#pragma once

#include "weighing/rules/passage/weights.h"

#include <optional>

// The intake weighing without its screen: where a reading goes, the results, the follow-up and the trailer.

namespace quendral {

struct ManualWeights;
struct Weeg;

namespace sardok {

/// What a trailer's weighing takes off the reading: the weight of its truck in the same place; 0 without a truck.
Decimal truckWeight(const Weeg& trailer, int weighing, WeightPart part);

/// Puts a reading in the place of the weighing that is due, less its truck's weight, under a new event number.
void storeReading(Weeg& wg, WeightPart part, const Weight& reading);

/// What the operator typed: the reading, or nothing when it was cancelled or left at 0. A corrected first weight is
/// taken into `wg` only together with a reading.
std::optional<Weight> typedReading(Weeg& wg, const ManualWeights& typed);

/// Gross, tare, net and the net after the deductions, once, when both weighings are there; the weighing count always.
/// No surcharges, stock or weather.
void completeIntake(Weeg& wg);

/// The volume of the six dimensions: two blocks, length by width by height.
Decimal volumeOf(const Weeg& wg);
bool hasDimensions(const Weeg& wg);

/// "Weighing with trailer" (wgahw): makes the record, just saved for a truck's first weighing, a new weighing of
/// its trailer.
void wgahw(Weeg& wg);

/// Makes the first weighing the vehicle's known tare, under a new event number.
void takeStoredTare(Weeg& wg, Decimal kg);

} // namespace sardok
} // namespace quendral

#pragma once

// The rules of a weighing in parts, over its row of `weeg2`. No widgets.

#include "weighing/rules/passage/weights.h"

namespace quendral {

struct Weeg;

namespace hovecht {

/// Puts a reading in that part of the weighing that is due, under a new event number. A preparatory weighing keeps
/// no weight.
void storeReading(Weeg& wg, WeightPart part, const Weight& reading);

/// The weights that the operator typed: the first may correct the first weighing, and the reading is the one that
/// is due. Nothing, and nothing changed, when the reading is 0.
std::optional<Weight> typedReading(Weeg& wg, const Weight& first, const Weight& second);

/// Completes a weighing once both weighings are there: status, tare, gross and net. Once only: a complete one keeps
/// its results. True when it was completed now.
bool completeParts(Weeg& wg);

/// Why no reading may start; empty when one may.
QString readingRefusal(const Weeg& wg);

} // namespace hovecht
} // namespace quendral

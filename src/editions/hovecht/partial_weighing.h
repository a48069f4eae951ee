#pragma once

// The rules of a weighing in parts, over its row of `weeg2`. No widgets.

#include "weighing/rules/passage/weights.h"

namespace quendral {

struct Weeg;

namespace hovecht {

/// What a weighing button reads: the whole weighing, or its first or second part.
enum class Deel { Whole = 0, First = 1, Second = 2 };

/// Puts a reading where the weighing due and the part say, under a new event number. A preparatory weighing keeps
/// no weight.
void storeReading(Weeg& wg, Deel deel, const Weight& reading);

/// The weights that the operator typed: the first may correct the first weighing, and the reading is the one that
/// is due. Nothing, and nothing changed, when the reading is 0.
std::optional<Weight> typedReading(Weeg& wg, const Weight& first, const Weight& second);

/// Completes a weighing once both weighings are there: status, tare, gross and net. Once only: a complete one keeps
/// its results. True when it was completed now.
bool completeParts(Weeg& wg);

/// Why this reading may not start; empty when it may.
QString readingRefusal(const Weeg& wg, Deel deel);

} // namespace hovecht
} // namespace quendral

#pragma once

#include <QString>

namespace quendral {

struct Weeg;

/// The counter of a firm's weighing numbers: its own, or "WEG".
QString firmCounter(int firma);

/// The counter of this weighing's number: that of its print setting, or else its firm's.
QString numberCounter(const Weeg& wg);

/// "New weighing number": the next of that counter that `weeg` does not hold.
QString weegnummer_nieuw(const QString& counter);

/// The next record code that `weeg` does not hold.
QString newWeighingCode();

/// Gives a weighing without a number one, unless the settings make an open weighing wait for it.
void giveNumber(Weeg& wg);

} // namespace quendral

#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

// The results of a weighing. Nothing here writes to the dossier.

namespace quendral {

struct Weeg;

/// Whether its status says so.
bool isComplete(const Weeg& wg);

/// Notes how many weighings were done and, once there is a second weight, completes an open weighing: gross, tare,
/// net, net result, weather, surcharges and the product's own net calculation. Raises when that calculation fails.
void completeWeighing(Weeg& wg);

/// Completes a weighing that never was on the bridge (a volume, a pick-up), as made on that day at that time.
void completeWithoutWeight(Weeg& wg, Date date, const QString& time);

/// The weight of a container in kg; 0 for an empty or unknown code.
Decimal containerWeight(const QString& code);

/// The weight of two containers, of which the second only counts when there is a first.
Decimal pairWeight(const QString& first, const QString& second);

/// The weather line that a completed weighing keeps; empty without a weather service.
QString GetWeather();

/// The net less the deduction in kg and then the one in percent.
Decimal netResult(const Weeg& wg);

/// Runs the script `berekening_netto/CODE.lua` of the program folder, if the product has a net-calculation code and
/// there is such a script. It may change any field of `weeg`; when it fails, nothing has changed and Error is raised.
/// It runs in the script worker and is waited for with the event loop going: never inside a transaction.
void runNetCalculation(Weeg& wg);

} // namespace quendral

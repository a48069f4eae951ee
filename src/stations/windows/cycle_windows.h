#pragma once

#include "stations/cycle/cycle_services.h"

namespace quendral {

/// Shows the overload dialog or the weight confirmation, and does not wait.
std::unique_ptr<OperatorQuestion> askAboutWeights(const WeightQuestion& question);

/// Brings the main window back when it is minimised.
void restoreMainWindow();

} // namespace quendral

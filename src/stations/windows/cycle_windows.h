#pragma once

#include "stations/cycle/cycle_services.h"

namespace quendral {

/// Shows the overload dialog or the weight confirmation, and does not wait.
std::unique_ptr<OperatorQuestion> askAboutWeights(const WeightQuestion& question);

} // namespace quendral

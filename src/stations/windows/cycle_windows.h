#pragma once

#include "stations/cycle/cycle_services.h"

namespace quendral {

/// Shows the overload dialog or the weight confirmation, and does not wait.
std::unique_ptr<OperatorQuestion> askAboutWeights(const WeightQuestion& question);

/// Shows a lane's message in a box that does not wait, and keeps it until the operator closes it. A text that is
/// open already, from another lane, is not shown twice.
void tellOperator(const QString& text);

} // namespace quendral

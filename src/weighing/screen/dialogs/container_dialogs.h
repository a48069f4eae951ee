#pragma once

#include <QString>

namespace quendral {

struct Weeg;

/// Lets the operator choose, in the record itself, two containers for each of the two weighings.
void chooseContainers(Weeg& wg);

/// Part of registerWeighingScreen(). "weeg_containers" keeps the container lines of a weighing; its arguments are the
/// weighing's code and, unless the lines are only to be looked at, the weighing (1 or 2) of new lines.
void registerContainerDialogs();

} // namespace quendral

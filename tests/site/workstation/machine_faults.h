#pragma once

#include "site/workstation/world.h"

namespace quendral::site {

/// Plants the plan's kill and full disks; call it before the dossier opens. They come at a moment on the test clock, at
/// an SQL statement or at a write to the disk that the seed picks, and so at the same place when the seed is replayed.
void plantMachineFaults(World& world);

/// The bytes of a ticket have reached its printer: a kill that was planted there strikes now.
void ticketReachesPrinter();

} // namespace quendral::site

#pragma once

#include "platform/base/clock.h"

namespace quendral {

/// Ends the program: at once when the communication centre is closed, else three seconds after telling it to close.
void exitAfterCommunication();

/// Closes the centre and opens it again after fifteen seconds, for as long as that fails.
void restartCommunication();

/// Holds the one of these two that is pending.
extern std::unique_ptr<Timer> exittimer;

} // namespace quendral

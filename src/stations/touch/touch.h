#pragma once

namespace quendral {

/// The window of a touch display's cycle.
void registerTouchWindow();

} // namespace quendral

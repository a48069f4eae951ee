#pragma once

namespace quendral {

/// Registers the driver kiosk `touchscreen_qerna`.
void registerKiosk();
/// Registers the badge keypad `inputbadge` and the first driver kiosk that it opens.
void registerFirstKiosk();

} // namespace quendral

#pragma once

namespace quendral {

/// Registers the driver kiosk `touchscreen_qerna`.
void registerKiosk();

} // namespace quendral

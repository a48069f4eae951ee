#pragma once

class QWidget;

namespace quendral {

/// Makes a kiosk's window all that a driver sees, also where no window manager makes it full screen.
void showAsKiosk(QWidget* window);

/// Registers the driver kiosk `touchscreen_qerna`.
void registerKiosk();
/// Registers the badge keypad `inputbadge` and the first driver kiosk that it opens.
void registerFirstKiosk();
/// Registers the self-service terminal `touchscreen_zedra`.
void registerZedraKiosk();
/// Registers the touch badge entry terminal `touchscreen_badge_ingave`.
void registerBadgeEntry();

} // namespace quendral

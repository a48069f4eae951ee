#pragma once

namespace quendral {

/// The tank-loading edition, "Kalmuren".
void registerKalmuren();

/// Opens the tank status, or brings its window to the front when it is open.
void KalmurenTanks();

namespace kalmuren {
void registerTankWindow();
void registerLoadingScreen();
} // namespace kalmuren

} // namespace quendral

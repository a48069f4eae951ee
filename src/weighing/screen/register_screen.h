#pragma once

namespace quendral {

/// Registers the weighing screens, their dialogs and the searches of weighings; part of registerWeighing().
void registerWeighingScreen();

} // namespace quendral

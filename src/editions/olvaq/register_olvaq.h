#pragma once

namespace quendral {

/// The grain cooperative's edition, "Olvaq".
void registerOlvaq();

/// Its forms of the exchange with the central system.
void registerOlvaqForms();
/// Its weighing screen, with the pop-up of the grain's quality.
void registerOlvaqScreen();

} // namespace quendral

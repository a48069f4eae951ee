#pragma once

namespace quendral {

/// The grain cooperative's edition, "Olvaq".
void registerOlvaq();

/// Its forms of the exchange with the central system.
void registerOlvaqForms();

} // namespace quendral

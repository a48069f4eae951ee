#pragma once

namespace quendral {

/// The grain cooperative's edition, "Olvaq".
void registerOlvaq();

} // namespace quendral

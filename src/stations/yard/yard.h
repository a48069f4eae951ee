#pragma once

namespace quendral {

/// The window of the yard's terminals and cycles.
void registerYardWindow();

} // namespace quendral

#pragma once

namespace quendral {

/// "setuptickets" and its search.
void registerPrintSettings();

} // namespace quendral

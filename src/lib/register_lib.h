#pragma once

namespace quendral {

/// Makes the function library, `appl` and the settings available to filters, tickets, reports, export columns and
/// scripts.
void registerLib();

} // namespace quendral

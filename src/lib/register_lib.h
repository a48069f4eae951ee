#pragma once

namespace quendral {

/// Makes the function library callable from filters, tickets, reports, export columns and scripts.
void registerLib();

} // namespace quendral

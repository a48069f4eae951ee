#pragma once

namespace quendral {

/// `tarra` and its search `sertar`.
void registerTarra();

} // namespace quendral

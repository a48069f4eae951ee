#pragma once

namespace quendral {

/// Makes the forms of this module known.
void registerDevices();

} // namespace quendral

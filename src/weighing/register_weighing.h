#pragma once

namespace quendral {

/// Makes the forms and expression functions of this module known.
void registerWeighing();

} // namespace quendral

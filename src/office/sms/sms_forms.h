#pragma once

namespace quendral {

/// The SMS form and the standard texts.
void registerSmsForms();

} // namespace quendral

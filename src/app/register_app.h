#pragma once

namespace quendral {

/// Registers the forms and commands of the program itself.
void registerApp();

} // namespace quendral

#pragma once

namespace quendral {

/// Registers the forms of office work: import and export definitions.
void registerOffice();

} // namespace quendral

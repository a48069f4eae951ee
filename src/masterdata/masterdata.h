#pragma once

namespace quendral {

/// Registers the data forms and searches of the master tables.
void registerMasterdata();

} // namespace quendral

#pragma once

namespace quendral {

/// `herkomst` and `bestem`, with their searches.
void registerSites();

/// `silo`, `siloqerna` and `locaties`, with their searches.
void registerStoragePlaces();

} // namespace quendral

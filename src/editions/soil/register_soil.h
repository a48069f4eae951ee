#pragma once

namespace quendral {

/// The soil-recycling edition, "grondrecyclage" (grond: soil).
void registerSoil();

} // namespace quendral

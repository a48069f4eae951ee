#pragma once

#include "platform/db/memory_table.h"

namespace quendral {

/// Made-up weighings, sorted by customer and product: `perProduct` rows for each of a customer's three products.
MemoryTable sampleLoads(int count, int perProduct = 4);

/// A list of them with ten columns and two groups.
extern const char* const sampleList;

} // namespace quendral

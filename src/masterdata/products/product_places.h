#pragma once

#include "lib/editions/edition.h"

namespace quendral::places {

/// The product forms show the running stock of a product on a page of its own.
inline const ExtensionPoint<bool> productStockPage{"productStockPage"};

} // namespace quendral::places

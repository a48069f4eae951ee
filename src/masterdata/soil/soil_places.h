#pragma once

#include "lib/editions/edition.h"

namespace quendral::places {

/// The soil-project form has a button that opens the project's documents.
inline const ExtensionPoint<bool> soilProjectDocuments{"soilProjectDocuments"};

} // namespace quendral::places

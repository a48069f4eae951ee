#pragma once

#include "site/simulation/ledger.h"

namespace quendral::site {

/// Holds the current dossier against the ledger, and gives a line for each thing that differs.
QStringList audit(const Ledger& ledger);

} // namespace quendral::site

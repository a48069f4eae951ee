#pragma once

#include "site/simulation/ledger.h"

namespace quendral::site {

/// Runs the plans side by side, each on a dossier of its own with a process for each workstation, and audits them.
std::vector<Outcome> simulate(const std::vector<Plan>& plans);

/// The number in QUENDRAL_SITE_SEED, or else 1.
int chosenSeed();

} // namespace quendral::site

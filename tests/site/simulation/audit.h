#pragma once

#include "site/simulation/ledger.h"

namespace quendral::site {

/// The start of a finding for a passage that left without its ticket, which the office does not have either.
inline constexpr auto lostTicket = "Ticket lost:";
/// The end of such a finding when the spool counted that ticket printed.
inline constexpr auto markedPrinted = "though it was marked printed";

/// Holds the current dossier against the ledger, and gives a line for each thing that differs.
QStringList audit(const Ledger& ledger);

} // namespace quendral::site

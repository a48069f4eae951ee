#pragma once

#include "stations/cycle/passage.h"
#include "weighing/rules/tickets/ticket.h"

#include <vector>

namespace quendral {

/// The print setting of a badge weighing: the badge's, the product's, the kiosk's, else the standard one.
QString badgePrintSetting(const Passage& passage, const Weeg& wg);

/// The tickets that the cycle prints for the weighing that it stores, before that is saved: the weighing is given the
/// print setting or the ticket flags that go with them.
std::vector<Ticket> cycleTickets(const Passage& passage, Weeg& wg);

/// Those that the ticket flags of the badge ask for, without a print setting: the first set when the badge wants a
/// ticket of this weighing, and the second with it when the weighing is complete or the site prints that set at every
/// weighing. The weighing is marked for a ticket of the first set.
std::vector<Ticket> badgeTickets(const Badges& card, Weeg& wg);

/// Writes them into the dossier beside the saved weighing, in its transaction.
void spoolCycleTickets(const Passage& passage, const Weeg& wg, const std::vector<Ticket>& tickets);

} // namespace quendral

#pragma once

namespace quendral {

/// "niet_afgedrukte_tickets": the tickets that weighings owed and that no printer took while they were due.
void registerUnprintedTickets();

} // namespace quendral

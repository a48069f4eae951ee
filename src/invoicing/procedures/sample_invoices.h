#pragma once

namespace quendral {

/// "Create invoices": sample invoices 00000500 to 00003500 for trying lists and prints, each of 20 lines for a
/// customer drawn at random. Refused, with a message, when an invoice of that range exists. Returns how many it made;
/// the user can stop it between two invoices.
int CreateFact();

} // namespace quendral

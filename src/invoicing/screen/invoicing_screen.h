#pragma once

namespace quendral {

/// "Facturatie wegingen", the screen on which invoices are made of weighings, rented containers and fixed lines.
void registerInvoicingScreen();

} // namespace quendral

#pragma once

namespace quendral {

/// "prtfak", "serfact" and "factuur_totfact".
void registerInvoicePrintForms();

} // namespace quendral

#pragma once

namespace quendral {

/// "factuur", the invoice form, opened with a kind ("F" or "K"), a number and a print flag.
void registerInvoiceForm();

} // namespace quendral

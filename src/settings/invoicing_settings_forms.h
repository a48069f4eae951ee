#pragma once

namespace quendral {

/// `systeem`, the settings of the invoicing side, and `syswg`, those of invoicing weighings.
void registerInvoicingSettings();

} // namespace quendral

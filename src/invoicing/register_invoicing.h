#pragma once

namespace quendral {

/// Makes the forms of the invoicing of weighings known.
void registerInvoicing();

} // namespace quendral

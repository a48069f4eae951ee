#include "invoicing/register_invoicing.h"

namespace quendral {

void registerInvoicing() {}

} // namespace quendral

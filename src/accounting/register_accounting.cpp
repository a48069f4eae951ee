#include "accounting/register_accounting.h"

namespace quendral {

void registerAccounting() {}

} // namespace quendral

/*
 * Makes checkaanmerk callable by its own name, turning the argument into text and the result into
 * a Value.
 */
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "lib/functions/functions.h"

namespace quendral {

void registerClaimsFunctions()
{
    registerFunction("checkaanmerk", 1, 1, [](Arguments a) { return Value(checkaanmerk(a[0].toString())); });
}

} // namespace quendral

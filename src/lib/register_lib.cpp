#include "lib/register_lib.h"

#include "lib/functions/functions.h"

namespace quendral {

void registerLib()
{
    registerTextFunctions();
    registerDateFunctions();
    registerMoneyFunctions();
    registerDossierFunctions();
}

} // namespace quendral

#include "claims/register_claims.h"

namespace quendral {

void registerClaims()
{
    registerClaimsFunctions();
    registerDossierForm();
    registerDossierLetters();
    registerInformexDefinitions();
    registerProjectForms();
    registerProjectLetters();
    registerWaitingDossiers();
}

} // namespace quendral

#include "claims/register_claims.h"

namespace quendral {

void registerDossierLetters() {}

} // namespace quendral

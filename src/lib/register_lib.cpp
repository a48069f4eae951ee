/*
 * Registers the text, date, money and dossier functions, then the setting objects and the general
 * places, in one call.
 */
#include "lib/register_lib.h"

#include "lib/appl/properties.h"
#include "lib/editions/places.h"
#include "lib/functions/functions.h"

namespace quendral {

void registerLib()
{
    registerTextFunctions();
    registerDateFunctions();
    registerMoneyFunctions();
    registerDossierFunctions();
    registerSettingObjects();
    declareGeneralPlaces();
}

} // namespace quendral

/*
 * Makes the general places known, so that editions can fill them.
 */
#include "lib/editions/places.h"

namespace quendral {

void declareGeneralPlaces()
{
    declarePlace(places::toolbars);
    declarePlace(places::started);
    declarePlace(places::takenOverWeighing);
}

} // namespace quendral

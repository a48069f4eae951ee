#include "lib/editions/places.h"

namespace quendral {

void declareGeneralPlaces()
{
    declarePlace(places::toolbars);
    declarePlace(places::takenOverWeighing);
}

} // namespace quendral

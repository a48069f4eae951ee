/*
 * Makes the parts of the weighing module known by calling the registration of each in turn:
 * places, expression functions, dialogs, the screen, lists, filters, record cards and
 * consultations. It keeps no state and opens nothing itself.
 */
#include "weighing/register_weighing.h"
#include "weighing/rules/weighing_places.h"

#include "weighing/card/tmqweegfiche.h"
#include "weighing/consultation/consultations.h"
#include "weighing/dialogs/dialogs.h"
#include "weighing/filters/stored_filters_forms.h"
#include "weighing/filters/weighing_filter.h"
#include "weighing/lists/register_lists.h"
#include "weighing/rules/expressions/functions.h"
#include "weighing/screen/register_screen.h"

namespace quendral {

void registerWeighing()
{
    declareWeighingPlaces();
    registerWeighingFunctions();
    registerWeighingDialogs();
    registerWeighingScreen();
    registerLists();
    registerWeighingFilters();
    registerStoredFilterForms();
    registerRecordCards();
    registerConsultations();
}

} // namespace quendral

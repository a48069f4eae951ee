/*
 * Bundles the separate registration functions of the list dialogs into one call, registerLists().
 */
#include "weighing/lists/register_lists.h"

namespace quendral {

void registerLists()
{
    registerWeighingLists();
    registerPeriodLists();
    registerMixedLoadLists();
    registerGeneralLists();
    registerOrderList();
    registerProductLists();
    registerMasterLists();
}

} // namespace quendral

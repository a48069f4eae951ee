#include "masterdata/masterdata.h"

#include "masterdata/codes/codes.h"
#include "masterdata/customers/interest_update.h"
#include "masterdata/sites/sites.h"
#include "masterdata/vehicles/vehicles.h"

namespace quendral {

void registerMasterdata()
{
    registerCodeTables();
    registerPostCodes();
    registerInterestUpdate();
    registerTarra();
    registerSites();
    registerStoragePlaces();
}

} // namespace quendral

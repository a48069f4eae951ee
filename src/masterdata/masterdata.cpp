/*
 * Makes the forms and searches of the master tables known by calling the registration function of
 * each area in turn. It keeps no state and passes nothing from one call to the next. A new area
 * needs its own call in this list, or must be registered by some other route.
 */
#include "masterdata/masterdata.h"

#include "masterdata/articles/articles.h"
#include "masterdata/codes/codes.h"
#include "masterdata/codes/parameters/basic_parameters.h"
#include "masterdata/customers/interest_update.h"
#include "masterdata/firms/firms.h"
#include "masterdata/parties/parties.h"
#include "masterdata/products/products.h"
#include "masterdata/sites/sites.h"
#include "masterdata/soil/tmqweeggrond.h"
#include "masterdata/vehicles/vehicles.h"

namespace quendral {

void registerMasterdata()
{
    registerReferenceCodes();
    registerCurrencies();
    registerBasicParameters();
    registerPriceMakeUp();
    registerArticles();
    registerInfoFiles();
    registerOrders();
    registerPostCodes();
    registerParties();
    registerInterestUpdate();
    registerProducts();
    registerProductCodes();
    registerTarra();
    registerVehicleFiles();
    registerSites();
    registerStoragePlaces();
    registerSoilProjects();
    registerFirms();
    registerMasterSearches();
}

} // namespace quendral

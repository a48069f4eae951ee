#include "masterdata/masterdata.h"

#include "masterdata/codes/codes.h"
#include "masterdata/vehicles/vehicles.h"

namespace quendral {

void registerMasterdata()
{
    registerCodeTables();
    registerPostCodes();
    registerTarra();
}

} // namespace quendral

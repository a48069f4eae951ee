#include "masterdata/parties/parties.h"

namespace quendral {

void registerParties()
{
    registerCustomers();
    registerCustomerSearch();
    registerSuppliers();
    registerSupplierDialogs();
    registerTransporters();
    registerAccounts();
    registerPackagingFlows();
    registerWasteRegisters();
}

} // namespace quendral

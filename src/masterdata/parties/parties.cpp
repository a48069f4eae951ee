/*
 * Registers the forms and searches of customers, suppliers, hauliers and related records, one call
 * per subject.
 */
#include "masterdata/parties/parties.h"

namespace quendral {

void registerParties()
{
    registerCustomers();
    registerCustomerSearch();
    registerCustomerFile();
    registerSuppliers();
    registerSupplierDialogs();
    registerTransporters();
    registerAccounts();
    registerPackagingFlows();
    registerWasteRegisters();
}

} // namespace quendral

/*
 * Registers the module's forms by calling the register function of each part in turn.
 */
#include "archive/register_archive.h"

namespace quendral {

void registerArchive()
{
    registerArchiveSearch();
    registerArchiveOptions();
    registerArchiveLists();
    registerNumberingLists();
    registerIndexSearch();
    registerKeyChange();
    registerCustomerLogPrint();
}

} // namespace quendral

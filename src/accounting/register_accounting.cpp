/*
 * Registers the accounting forms by calling each group's own registration function in turn.
 */
#include "accounting/register_accounting.h"

#include "accounting/forms/accounting_forms.h"

namespace quendral {

void registerAccounting()
{
    registerBookForms();
    registerPostingForm();
    registerExportForms();
    registerHistoryForms();
}

} // namespace quendral

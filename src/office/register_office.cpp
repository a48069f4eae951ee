#include "office/register_office.h"

#include "office/exchange/run_forms.h"
#include "office/letters/letters.h"

namespace quendral {

void registerOffice()
{
    registerImportExport();
    registerRunForms();
    registerLetters();
    registerMergeSettings();
}

} // namespace quendral

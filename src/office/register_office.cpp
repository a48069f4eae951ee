#include "office/register_office.h"

#include "office/exchange/run_forms.h"
#include "office/letters/letters.h"
#include "office/mail/mail_sender.h"

namespace quendral {

void registerOffice()
{
    registerImportExport();
    registerRunForms();
    registerLetters();
    registerMergeSettings();
    registerMailForms();
}

} // namespace quendral

/*
 * Calls the registration function of one office area after the other, so that a caller needs a
 * single entry point for them.
 */
#include "office/register_office.h"

#include "office/exchange/run_forms.h"
#include "office/letters/export_fields.h"
#include "office/letters/letters.h"
#include "office/letters/list_automation.h"
#include "office/mail/mail_sender.h"
#include "office/management/beheer_bar.h"
#include "office/messages/message_forms.h"
#include "office/sms/sms_forms.h"
#include "office/tasks/task_forms.h"
#include "office/transfers/ftp_forms.h"

namespace quendral {

// An area added to the office forms needs its own call here as well as its include above.
void registerOffice()
{
    registerImportExport();
    registerRunForms();
    registerLetters();
    registerMergeSettings();
    registerExportFields();
    registerDocumentDefinitions();
    registerMailForms();
    registerContactPickers();
    registerTaskForms();
    registerMessageForms();
    registerFtpForms();
    registerSmsForms();
    registerBeheerBar();
}

} // namespace quendral

/*
 * Registers the printing forms and the translator of report texts, and carries out two commands:
 * one flips the report editing mode, the other opens a printer form if one is registered under its
 * name.
 */
#include "printing/register_printing.h"

#include "lib/appl/appl.h"
#include "platform/report/texts.h"
#include "printing/dialogs/filter_dialog.h"
#include "printing/form_names.h"
#include "printing/output/report_run.h"
#include "printing/setup/setup_forms.h"
#include "printing/tickets/ticket_forms.h"
#include "ui/forms.h"

namespace quendral {

void registerPrinting()
{
    // The language is read at each call, so a later change of appl.taal takes effect without
    // registering again.
    setReportTranslator([](const QString& text) { return reportCaption(appl.taal, text); });
    registerPrinterSetup();
    registerPrinterList();
    registerPaperTypes();
    registerDocumentFlow();
    registerReportEditor();
    registerTicketForms();
    registerFilterDialog();
}

void ModifyReport()
{
    appl.modifyreport = !appl.modifyreport;
    showNotice(appl.modifyreport ? "Modify Report ON" : "Modify Report OFF");
    for (tmqform* form : openForms())
        form->refreshform();
}

void Printers_Setup()
{
    if (isFormRegistered(forms::printers_setup))
        openForm(forms::printers_setup);
}

} // namespace quendral

/*
 * Holds the screen side of the print dialogs: choosing an output, choosing a printer, and keeping
 * both for later. Init restores the stored choices and the printer, and then either lets the form
 * open or prints at once. Both ways end in confirm, which runs the derived form's Command1. The
 * controls are bound to the members that a run reads, and their visibility follows output_type and
 * docflow.
 */
#include "printing/dialogs/print_dialog.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "printing/printers/document_flow.h"
#include "printing/printers/printer_list.h"
#include "printing/setup/printer_setup.h"
#include "ui/adaptation/stored_properties.h"
#include "ui/forms.h"

namespace quendral {

namespace {

/// How a mailed document leaves: as a PDF, through the mail server of the settings.
QString mailRoute()
{
    const QString server = sysvar.email_cdo_server.trimmed();
    return server.isEmpty() ? translated("als PDF-bijlage") : translated("als PDF-bijlage via %1").arg(server);
}

} // namespace

bool PrintDialog::Init()
{
    if (!tmqform::Init())
        return false;
    appl.restoredefault();
    // Before the direct run, so that an output given as argument replaces the stored one.
    restoreChoices();
    loadprinter(bestandscode);
    m_isDirect = directcloseparameter && !parameter(2).isEmpty();
    if (m_isDirect)
        printDirectly();
    // False after a direct run: the printing is done and the form need not appear.
    return !m_isDirect;
}

void PrintDialog::printDirectly()
{
    const Value request = parameter(2);
    if (request.type() == ValueType::Text) {
        output_type = Output::File;
        sel_outputdestination = Destination::File;
        sel_outputfile = request.text();
        sel_outputtype = fileTypeOf(sel_outputfile);
    } else if (request.type() == ValueType::Number && isList()) {
        // Clamped to the outputs that exist: 0 becomes Printer, 9 becomes Mail. Other arguments,
        // such as true, leave the restored output as it is.
        output_type = static_cast<Output>(std::clamp(request.integer(), int(Output::Printer), int(Output::Mail)));
    }
    confirm();
}

/// True when the dialog is to close. After a failure the user can choose another output or printer.
bool PrintDialog::confirm()
{
    // Cleared first, or a failure in an earlier attempt would keep the dialog open after a good
    // one.
    m_hasFailed = false;
    Command1();
    return sluiten && !m_hasFailed && !staysOpen();
}

Layout PrintDialog::outputControls()
{
    Choices outputs{{Output::Printer, "Printer"}, {Output::Screen, "Scherm"}, {Output::File, "Bestand"}};
    Choices destinations{{Destination::Open, "Openen"}, {Destination::File, "Bestand"}};
    if (canMail()) {
        outputs.emplace_back(Output::Mail, "E-mail");
        destinations.emplace_back(Destination::Mail, "Email");
    }
    Choices types;
    for (const FileTypeInfo& info : offeredFileTypes())
        types.emplace_back(info.type, info.label);

    // Gives a test that is evaluated later, so the controls follow output_type as the user changes
    // it.
    const auto is = [this](Output output) { return [this, output] { return output_type == output; }; };
    return Group{
        "Uitvoer",
        options("", output_type, outputs).named("TmqOptionGroup1").asButtons().toolTip(outputToolTip()),
        // The preview prints too; and with a line for each output, the buttons stay where they are.
        printerControls().visibleWhen(
            [this] { return output_type == Output::Printer || output_type == Output::Screen; }),
        shown("Verzenden per e-mail", [] { return mailRoute(); }).named("txtMailRoute").visibleWhen(is(Output::Mail)),
        Across{choice("Bestandstype", sel_outputtype, types).named("cbxOutputTypes").untranslated(),
               choice("", sel_outputdestination, destinations).named("cbxOutputDestination")}
            .visibleWhen(is(Output::File)),
    };
}

Layout PrintDialog::printerControls()
{
    // A document flow takes the place of the single printer, but only for printer output; the
    // preview keeps showing the printer.
    const auto withoutFlow = [this] { return !docflow || output_type != Output::Printer; };
    return Column{
        Across{shown("Afdrukken op printer", [this] { return pPrinter; })
                   .named("txtPrinter")
                   .stretch()
                   .visibleWhen(withoutFlow),
               button("", [this] { setUpPrinter(); })
                   .named("btnSetupPrinter")
                   .icon("configure")
                   .toolTip("Printer setup")
                   .visibleWhen(withoutFlow),
               button("", [this] { savePrinter(); })
                   .named("btnSavePrinter")
                   .icon("document-save")
                   .toolTip("Printerconfiguratie bewaren")
                   .visibleWhen([this] { return printer_gewijzigd && !isBlank(bestandscode); })},
        check("Volgens gedefineerde documentstroom", docflow).named("docflow").visibleWhen([this] {
            return allowDocFlow && output_type == Output::Printer;
        }),
    };
}

Layout PrintDialog::buttons(const Layout& extra)
{
    return Buttons{extra,
                   button("Bewaren instel.", [this] { saveChoices(); })
                       .named("btnSaveChoices")
                       .toolTip("Bewaren van de type lijst, afdrukvolgorde en afdrukbestemming")
                       .tabStop(false)
                       .onlyIf(allowSaveChoices),
                   okButton([this] { return confirm(); }), cancelButton()};
}

bool PrintDialog::canMail() const
{
    return allowemail && printServices.sendMail;
}

std::vector<StoredProperty> PrintDialog::savedChoices()
{
    // Bound to the member itself, so the same list serves to restore a choice and to save it.
    return {{"OUTPUT", output_type}};
}

void PrintDialog::restoreChoices()
{
    if (allowSaveChoices)
        StoredRows(choicesPath()).apply(choicesPath(), savedChoices());
    // A stored choice may no longer be on offer: a saved Mail becomes Screen when this dialog
    // cannot mail.
    if (output_type < Output::Printer || output_type > (canMail() ? Output::Mail : Output::File))
        output_type = Output::Screen;
}

void PrintDialog::saveChoices()
{
    for (const StoredProperty& chosen : savedChoices())
        WriteProp(choicesPath(), chosen.name, chosen.value.get());
}

void PrintDialog::loadprinter(const QString& code)
{
    const PrinterChoice stored = storedPrinterChoice(code);
    // Without a stored printer, the name that resolvePrinterName gives for an empty one is used.
    pPrinter = isBlank(stored.printer) ? resolvePrinterName({}) : stored.printer;
    pLade = stored.lade;
    pCopies = stored.copies;
    pPrinterenv = stored.environment;
    // Both start equal, but the user can switch docflow off; allowDocFlow then keeps the check box
    // in sight to switch it on again.
    allowDocFlow = docflow = sysvar.prtdocflow && !isBlank(code) && !documentFlow(code).empty();
}

int PrintDialog::copies() const
{
    // With 3 stored, Copies 0 gives 3 and Copies 2 gives 2; if both are 0, one copy is printed.
    return std::max(Copies != 0 ? Copies : pCopies, 1);
}

void PrintDialog::setUpPrinter()
{
    tmqprsetup setup({pPrinter, pLade, copies(), pPrinterenv}, Van, Tot);
    if (runModal(setup)) {
        pPrinter = setup.chosen.printer;
        pLade = setup.chosen.lade;
        // Goes into Copies and not pCopies, so it overrules the stored number for this dialog
        // only.
        Copies = setup.chosen.copies;
        pPrinterenv = setup.chosen.environment;
        Van = setup.van;
        Tot = setup.tot;
    }
    // Also set when the set-up was cancelled, so the button to save the printer appears either
    // way.
    printer_gewijzigd = true;
}

void PrintDialog::savePrinter()
{
    // Stores the copies in effect, so a number chosen for this dialog becomes the stored one.
    storePrinterChoice(bestandscode, {pPrinter, pLade, copies(), pPrinterenv});
    Dsp_Message(translated("Instelling bewaard"));
}

} // namespace quendral

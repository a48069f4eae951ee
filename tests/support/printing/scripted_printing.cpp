/*
 * Replaces the global printDesktop and printServices with functions that record what they are
 * given, so that a test can print, preview and mail without a real device. Prints and previews
 * both leave their pages in m_last, which last() hands out. The gallery builds on this: it walks
 * the registered forms, asks the dialogs among them for their lists, and runs each printable list
 * to the screen in two languages under a fresh recorder.
 */
#include "support/printing/scripted_printing.h"

#include "lib/appl/appl.h"
#include "lib/translation/shipped_texts.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "support/printing/language_check.h"
#include "support/ui/form_driver.h"

namespace quendral {
namespace {

/// False when there was nothing to print.
bool showList(const FormEntry& entry, int number, const QString& picture)
{
    const ScriptedPrinting desk;
    const std::unique_ptr<tmqform> form = entry.make();
    auto& dialog = static_cast<tmqmultiprint&>(*form);
    nameForm(dialog, entry.name);
    showWithoutWaiting(dialog, entry.sampleArguments);
    dialog.lijst = number;
    dialog.output_type = Output::Screen;
    dialog.refreshform();
    // Drops the texts noted while the window was built, so that the check after the click sees
    // just those of the run itself.
    takeUntranslated();
    FormDriver(dialog).click("btOk");

    EXPECT_EQ(takeUntranslated(), QStringList()) << "These have no French text in data/translations";
    // A dialog that ended without a result counts as failed, not as having no data.
    const Printed outcome = dialog.lastResult().value_or(PrintResult{Printed::Failed}).outcome;
    EXPECT_NE(outcome, Printed::Failed);
    // A list that is always a file, such as a mailing, has no pages to show.
    if (outcome == Printed::Made && dialog.output_type == Output::Screen) {
        saveReportInGallery(desk.last(), picture + '-' + appl.taal);
        if (appl.taal != "N")
            EXPECT_EQ(dutchLeftInList(desk.last(), appl.taal.at(0)), QStringList()) << "Dutch in the French program";
    }
    dialog.nvexit();
    return outcome != Printed::NoData;
}

// Builds the form just to read its lists. A form that is no tmqmultiprint, or that does not show,
// gives none and so drops out of the gallery.
std::vector<ListKind> listsOf(const FormEntry& entry)
{
    const std::unique_ptr<tmqform> form = entry.make();
    auto* dialog = dynamic_cast<tmqmultiprint*>(form.get());
    if (!dialog || !showWithoutWaiting(*dialog, entry.sampleArguments))
        return {};
    dialog->nvexit();
    return dialog->lists;
}

} // namespace

ScriptedPrinting::ScriptedPrinting()
    : printers{{"Laser", "Kantoor", {210, 297}, paperA4, true}, {"Matrix", "LPT1:", {240, 304.8}, 256}}
{
    printDesktop.installed = [this] { return printers; };
    printDesktop.defaultPrinter = [this] { return printers.front().name; };
    printDesktop.print = [this](const ReportDocument& pages, const PrintJob& job, const ReportProgress&) {
        return print(pages, job);
    };
    printDesktop.printInBackground = [this](const ReportDocument& pages, const PrintJob& job, PrintDesktop::Done done) {
        std::exception_ptr failure;
        try {
            print(pages, job);
        } catch (const Error&) {
            // The failure goes to the callback instead of up the stack, and done runs before this
            // call returns.
            failure = std::current_exception();
        }
        done(failure);
    };
    printDesktop.preview = [this](const ReportDocument& pages, const PrintJob&, bool) {
        previews.push_back(m_last = pages);
    };
    printDesktop.design = [this](const QString& path, const std::optional<ReportData>&) { designedFiles << path; };
    printDesktop.openFile = [this](const QString& path) { return openedFiles << path, true; };
    printServices.sendMail = [this](const ReportMail& mail) { return mails.push_back(mail), true; };
}

ScriptedPrinting::~ScriptedPrinting()
{
    // The functions set by the constructor hold `this`, so they have to go before the object does.
    printDesktop = {};
    printServices = {};
}

PrintedJob ScriptedPrinting::print(const ReportDocument& pages, const PrintJob& job)
{
    // An unknown printer throws before anything is recorded, so prints and last() keep their
    // former state.
    if (std::ranges::count(printers, job.printer, &InstalledPrinter::name) == 0)
        throw ReportError("Onbekende printer: " + job.printer);
    prints.push_back({job, m_last = pages});
    return {job.printer, {}};
}

QStringList showListsInGallery(const std::vector<FormEntry>& except)
{
    QStringList empty;
    for (const FormEntry& entry : registeredForms()) {
        if (std::ranges::count(except, entry.name, &FormEntry::name) > 0)
            continue;
        for (const ListKind& list : listsOf(entry)) {
            // List 2 of a form prttarra is reported as prttarra-2 and saved as prttarra-2-F and
            // prttarra-2-N.
            const QString picture = entry.name + '-' + QString::number(list.number);
            for (const char* taal : {"F", "N"}) {
                SCOPED_TRACE(qPrintable(picture + " in " + taal));
                appl.taal = taal;
                if (list.offered && !list.no_output && !showList(entry, list.number, picture))
                    empty << picture;
            }
        }
    }
    // A list without data in both languages was added twice.
    empty.removeDuplicates();
    return empty;
}

} // namespace quendral

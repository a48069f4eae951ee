/*
 * Carries a print dialog's report to its output. `print` builds the run with `runOver`, lets the
 * subclass adjust or refuse it in `prepare`, and hands it to `send`, which picks the route by
 * `output_type`. Printing on paper and mailing also lead to `archive` and `autosave`; the screen
 * and file outputs do not. Reports read the dialog's own values through the resolver that
 * `runOver` installs, so the dialog must outlive the run.
 */
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/interaction/errors.h"
#include "lib/settings/sysvar.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "printing/dialogs/print_dialog.h"
#include "printing/printers/document_flow.h"
#include "schema/nrpx.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// Each print of several copies as so many prints of one.
std::vector<FlowPrint> copyByCopy(const std::vector<FlowPrint>& prints)
{
    std::vector<FlowPrint> singles;
    for (FlowPrint print : prints) {
        // The old count is taken while the copy is set to one, so entries of 3 and 2 copies become
        // five entries of one, still in printer order.
        const int copies = std::exchange(print.printer.copies, 1);
        singles.insert(singles.end(), copies, print);
    }
    return singles;
}

bool writePdf(const ReportRun& run, const QString& path)
{
    return bool(runReport(run, ToFile{.path = path, .silent = true}));
}

} // namespace

void PrintDialog::publish(const QString& member, Binding value)
{
    // The key is stored in lower case, and publishing the same member again replaces its value.
    m_published.insert_or_assign(member.toLower(), std::move(value));
}

std::optional<Value> PrintDialog::readMember(const Name& name) const
{
    // Only names qualified with `printform` are answered here. A published value goes before a
    // control of the same name, and nothing is returned for an unknown one, so that the resolver
    // can look further.
    if (name.qualifier != "printform")
        return {};
    if (const auto published = m_published.find(name.member); published != m_published.end())
        return published->second.get();
    const Control* named = control(name.member);
    return named ? std::optional(named->value()) : std::nullopt;
}

ReportRun PrintDialog::runOver(const ReportData& data) const
{
    ReportRun run{.rapport = rapport,
                  .data = data,
                  .labels = labels,
                  .letterhead = letterhead(),
                  .van = Van,
                  .tot = Tot,
                  .taal = reportLanguage};
    // Every output starts as copy 1; `toPrinters` raises the number for each pass.
    run.data.set("PV_Copie", 1);
    // The dialog's member wins over the data's own resolver, even when its value is empty. The
    // data's resolver is asked only when the dialog knows no such name.
    run.data.resolver = [this, own = data.resolver](const Name& name) {
        const std::optional<Value> member = readMember(name);
        return member || !own ? member : own(name);
    };
    if (run.data.title.isEmpty())
        run.data.title = titel;
    // A document's pages are called as its file is; a list without a title of its own as the dialog that prints it.
    if (run.data.name.isEmpty())
        run.data.name = isBlank(bijlage_naam) ? oldcaption() : bijlage_naam.trimmed();
    // Trimming drops the two spaces between the parts when either of them is empty, and leaves
    // nothing when both are.
    if (run.data.selection.isEmpty())
        run.data.selection = (titel2 + "  " + titel_filter).trimmed();
    return run;
}

PrintResult PrintDialog::print(const ReportData& data)
{
    ReportRun run = runOver(data);
    PrintResult printed{Printed::NoData};
    // The rows are checked before `prepare`, which may replace the cursor by a single record. When
    // `prepare` returns false nothing is sent, and the print counts as cancelled.
    if (run.hasRows())
        printed = prepare(run) ? send(run) : PrintResult{Printed::Cancelled};
    else if (!m_isDirect)
        Dsp_Message(KiesTaal("_SYSTEEM.NODATA"));

    // The failure flag stays set over a series of prints, while `m_lastResult` tells only about
    // the latest one.
    m_hasFailed |= printed.outcome == Printed::Failed;
    m_lastResult = printed;
    appl.restoredefault();
    appl.printfilter.clear();
    // The recipient holds for one print, so a caller that mails several documents must set it
    // again before each.
    oEmail = {};
    return printed;
}

PrintResult PrintDialog::send(const ReportRun& run)
{
    switch (output_type) {
    case Output::Printer: return toPrinters(run);
    case Output::Screen: {
        // Documents always wait for the preview; a list waits only when one of the two settings is
        // on.
        const bool waits = !isList() || sysvar.__print_preview_native || sysvar.__print_preview_xfx_modal;
        return runReport(run, ToScreen{waits, printerChoice(), bijlage_naam});
    }
    case Output::File: return runReport(run, fileRoute(sel_outputdestination, sel_outputtype));
    case Output::Mail: break;
    }
    // Only mail gets here, as the other outputs have returned. It is sent as a PDF whatever
    // `sel_outputtype` says.
    const PrintResult mailed = runReport(run, fileRoute(Destination::Mail, FileType::Pdf));
    if (mailed && archives()) {
        // A mailed list skips the archive but is still autosaved.
        if (!isList())
            archive(run, pelidor_logging());
        autosave(run);
    }
    return mailed;
}

PrinterChoice PrintDialog::printerChoice() const
{
    // Without the page set-up the environment starts empty, but the report's own paper size and
    // orientation are still passed along.
    const QString environment = usesPageSetup() ? pPrinterenv : QString();
    return {pPrinter, pLade, copies(), withReportPaper(environment, report_papersize, report_orientation)};
}

// The run is taken by value because each pass changes its copy number and possibly its letterhead.
PrintResult PrintDialog::toPrinters(ReportRun run)
{
    std::vector<FlowPrint> prints =
        docflow ? spreadCopies(bestandscode, copies()) : std::vector{FlowPrint{printerChoice()}};
    // This can only happen with `docflow`; otherwise there is always exactly one entry.
    if (prints.empty()) {
        Dsp_Message(translated("Geen enkele papiersoort van de documentstroom heeft een printer op dit werkstation."),
                    MessageKind::Error);
        return {Printed::Failed};
    }
    // Entries of 2 and 1 copies become three passes, with `PV_Copie` 1, 2 and 3. Unsplit they are
    // two passes, and the first asks its printer for both copies under the same number.
    if (printCopies && !(docflow && isList()))
        prints = copyByCopy(prints);

    // Asked before the first pass, so that `archive` hears how things stood before this print.
    const bool archivedBefore = archives() && pelidor_logging();
    PrintResult printed{Printed::Made};
    // The first pass that does not succeed ends the loop, and its result is what the caller gets.
    for (int copy = 1; printed && copy <= std::ssize(prints); ++copy) {
        const FlowPrint& next = prints[copy - 1];
        run.data.set("PV_Copie", copy);
        // In a document flow each entry decides its own letterhead, replacing the one chosen for
        // the run.
        if (docflow)
            run.letterhead = next.printHeader ? Letterhead::Header : Letterhead::None;
        printed = runReport(run, ToPrinter{next.printer, bijlage_naam});
        // Archived once, after the first pass, however many copies follow. A later copy that fails
        // does not undo it.
        if (printed && copy == 1 && archives()) {
            archive(run, archivedBefore);
            autosave(run);
        }
    }
    return printed;
}

Route PrintDialog::fileRoute(Destination destination, FileType type)
{
    // The routes get a pointer to this member, so successive documents share one continuation.
    m_continuation.more = print_bestand_noeject;
    if (destination == Destination::Open)
        return ToViewer{type, bijlage_naam, &m_continuation};
    if (destination == Destination::Mail)
        return ToMail{bestandscode, oEmail, type, bijlage_naam, &m_continuation};
    // A name that the archive hook left behind is not meant for this file.
    const bool isNamed = m_isDirect && parameter(2).type() == ValueType::Text;
    return ToFile{isNamed ? sel_outputfile : QString(), type, m_isDirect, &m_continuation};
}

std::optional<bool> PrintDialog::emailHeader() const
{
    if (output_type != Output::File && output_type != Output::Mail)
        return {};
    // The code for mail goes before the general one. With no record for it nothing is returned,
    // and the caller falls back on its own setting.
    const auto counter = find(Nrpx::master, isBlank(bestandscode_email) ? bestandscode : bestandscode_email);
    return counter ? std::optional(counter->nr_emailheader) : std::nullopt;
}

/// The document has been printed, whatever goes wrong here.
void PrintDialog::archive(const ReportRun& run, bool archivedBefore)
{
    reportingErrors([&] {
        // An unknown document code counts with the defaults of an empty record.
        const bool isDue =
            !isBlank(sel_outputfile) && find(Nrpx::master, bestandscode).value_or(Nrpx()).nr_pelidor_output;
        if (isDue || printServices.archive) {
            // The hook gets a function that writes the PDF to a path it chooses. That function
            // refers to `run`, so it must not be kept after this call.
            available(printServices.archive,
                      "Het digitaal archief")({bestandscode, sel_outputfile, archivedBefore, isList(),
                                               [&](const QString& path) { return writePdf(run, path); }});
        }
    });
}

void PrintDialog::autosave(const ReportRun& run)
{
    // Callers run `archive` first, since its hook may leave the name in `sel_outputfile` that is
    // needed here.
    if (isBlank(pdf_autosave_directory) || isBlank(sel_outputfile))
        return;
    const QString fileName = QFileInfo(resolvePath(sel_outputfile)).fileName();
    const QString path = pathFor(QDir(resolvePath(pdf_autosave_directory)).filePath(fileName), FileType::Pdf);
    // Looked up before writing, because afterwards the file would always exist. Only a new file is
    // logged; a rewritten one is not logged again.
    const bool isNew = !QFile::exists(path);
    if (writePdf(run, path) && isNew)
        reportingErrors([&] { insert_logging_doc(path); });
}

} // namespace quendral

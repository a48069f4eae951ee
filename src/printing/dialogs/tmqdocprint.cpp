/*
 * Prints numbered documents one after another. Ranges are looked up and collected in
 * `m_documents`, and OK runs `printAll`, which takes the numbers from `numbersToPrint`, asks the
 * subclass for the data of each through `Afdruk` and sends it along the chosen `route`. The
 * collected list goes before the range fields, which count only while the list is empty.
 */
#include "printing/dialogs/tmqdocprint.h"

#include "lib/appl/appl.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "printing/form_names.h"
#include "printing/printers/printer_list.h"
#include "ui/forms.h"

namespace quendral {
namespace {

// The width of the number fields and of the numbers that `numbersToPrint` makes itself.
constexpr int numberWidth = 8;

} // namespace

// `m_docdat` is a reference to the operand's field, which must therefore outlive the dialog.
tmqdocprint::tmqdocprint(Lookup documents, Operand docdat)
    : tmqform("Afdruk documenten"), m_lookup(std::move(documents)), m_docdat(*docdat.field)
{
}

bool tmqdocprint::Init()
{
    vannr = parameter(1).text();
    // With only a first number given, the range is that one document.
    totnr = parameter(2).isEmpty() ? vannr : parameter(2).text();
    m_folder = sysvar.filepath;
    m_printer = storedPrinterChoice(bestandscode);
    m_printer.printer = resolvePrinterName(m_printer.printer);
    // Only the printer, tray and copies of the stored choice are kept; its page environment is
    // dropped.
    m_printer.environment.clear();
    return tmqform::Init();
}

Layout tmqdocprint::layout()
{
    // `m_grid` and `m_from` are null until they are bound here, and `addRange` and
    // `removeDocument` rely on them.
    return Column{rangeControls(),
                  grid(m_documents, {column("Nummer", &Document::number), column("Datum", &Document::date),
                                     column("Klant", &Document::customer).width(30)})
                      .onKey(Qt::Key_Delete, [this] { removeDocument(); })
                      .as(m_grid),
                  extras(), outputControls(), okCancel([this] { return printAll(); })};
}

Layout tmqdocprint::rangeControls()
{
    return Column{key("Van nummer", vannr, m_lookup).named("vannr").nullleadpos(numberWidth).as(m_from),
                  key("Tot nummer", totnr, m_lookup).named("totnr").nullleadpos(numberWidth),
                  button("Documenten &Toevoegen aan de lijst", [this] { addRange(); }).named("btnAdd")};
}

Layout tmqdocprint::outputControls()
{
    return Group{
        "Afdrukken op",
        options("", m_output, {"Printer", "Scherm", "Bestand"}).named("output").asButtons(),
        Across{
            shown("Printer", [this] { return m_printer.printer; }).named("txtPrinter").stretch(),
            button("", [this] { setUpPrinter(); }).named("btnSetupPrinter").icon("configure").toolTip("Printer setup")}
            .visibleWhen([this] { return m_output == Output::Printer; }),
        Column{
            Across{
                field("Path", m_folder).named("path").stretch(),
                button("", [this] { chooseFolder(); }).icon("document-open-folder").toolTip("Selecteer een directory")},
            field("Bestandsnaam", m_file).named("file").maxLength(12).upper()}
            .visibleWhen([this] { return m_output == Output::File; }),
    };
}

void tmqdocprint::addRange()
{
    const Operand number(m_lookup.mainindex.codeField());
    // A blank last number means the first one alone.
    const Condition inRange = col(number) >= vannr && col(number) <= (isBlank(totnr) ? vannr : totnr);
    for (const Row& found : Cursor<Row>(*m_lookup.mainindex).where(inRange)) {
        const QString code = m_lookup.mainindex.codeOf(found);
        // A number already in the list is passed over, so adding 1 to 5 and then 3 to 8 gives each
        // document once.
        if (std::ranges::count(m_documents, code, &Document::number) == 0)
            m_documents.push_back({code, found.get(m_docdat).date(), m_lookup.descriptionOf(found)});
    }
    // Cleared also when nothing was found, so with an empty list there is then nothing to print.
    vannr.clear();
    totnr.clear();
    m_grid->refreshgrid();
    m_from->setFocus();
}

void tmqdocprint::removeDocument()
{
    // No row is selected, as in an empty list.
    if (m_grid->currentIndex() < 0)
        return;
    m_documents.erase(m_documents.begin() + m_grid->currentIndex());
    m_grid->refreshgrid();
}

void tmqdocprint::setUpPrinter()
{
    // The form returns just the printer's name; the tray, copies and page range come back through
    // `appl` and must be read before another form changes them. An empty answer leaves everything
    // as it was.
    const Value chosen =
        runForm(forms::prsetup, {rapport, m_printer.printer, m_printer.copies, m_printer.lade, van, tot});
    if (chosen.isEmpty())
        return;
    m_printer = {chosen.text(), appl.ladenr, appl.copies};
    van = appl.van;
    tot = appl.tot;
}

void tmqdocprint::chooseFolder()
{
    // The qualification is needed because this method hides the free function of the same name.
    const QString chosen = quendral::chooseFolder(m_folder);
    if (!chosen.isEmpty())
        m_folder = chosen + '/';
}

QStringList tmqdocprint::numbersToPrint() const
{
    QStringList numbers;
    for (const Document& document : m_documents)
        numbers << document.number;
    if (!numbers.isEmpty() || isBlank(vannr))
        return numbers;
    // Each whole number in the range is tried, whether or not a document has it: 98 to 101 gives
    // four numbers, all brought to eight positions. A last number below the first gives none.
    for (int number = vannr.toInt(); number <= (isBlank(totnr) ? vannr : totnr).toInt(); ++number)
        numbers << NullLead(number, numberWidth);
    return numbers;
}

/// False, so that the dialog stays, when a document failed or the user broke off.
bool tmqdocprint::printAll()
{
    // One continuation serves the whole series, so that the file route can carry on from one
    // document to the next.
    Continuation file;
    for (const QString& number : numbersToPrint()) {
        // A number without data is passed over and does not stop the series.
        const std::optional<ReportData> data = Afdruk(number);
        const Printed outcome = data ? runReport(runOver(*data), route(file)).outcome : Printed::NoData;
        // Documents before this one have already gone out, and the list is unchanged, so another
        // OK starts again from its first.
        if (outcome == Printed::Failed || outcome == Printed::Cancelled)
            return false;
    }
    return true;
}

ReportRun tmqdocprint::runOver(const ReportData& data) const
{
    // Labels on a printer start from 0 instead of `van`, while `tot` still holds. On screen or in
    // a file `van` is kept.
    const bool wholeSheets = labels && m_output == Output::Printer;
    // `adjust` reads the dialog's fields when it is called, so the dialog must still exist then.
    // Label sheets keep their title and closing part unchanged.
    return {.rapport = rapport,
            .data = data,
            .labels = labels,
            .letterhead = printheader ? Letterhead::Header : Letterhead::None,
            .summary = summary,
            .pagbereken = pagbereken,
            .van = wholeSheets ? 0 : van,
            .tot = tot,
            .adjust = [this](ReportDefinition& report) {
                if (changetitel && !labels)
                    RapSetTitel(report, TitelNB);
                if (changeslot && !labels)
                    RapSetSlot(report, Slot, SlotNB);
            }};
}

Route tmqdocprint::route(Continuation& file) const
{
    if (m_output == Output::Printer)
        return ToPrinter{m_printer};
    if (m_output == Output::Screen)
        return ToScreen{true, m_printer};
    const QString fileName = isBlank(m_file) ? "Output" : safeFileName(m_file);
    // The type follows from letters anywhere in the name, not just the extension: "KLANT.XLS"
    // becomes a flat sheet. DBF is tested first and wins when both occur. The comparison needs
    // capitals, which the field's `upper()` provides.
    const FileType type = fileName.contains("DBF")   ? FileType::Table
                          : fileName.contains("XLS") ? FileType::FlatSheet
                                                     : FileType::Text;
    return ToFile{QDir(resolvePath(m_folder, appl.progdir)).filePath(fileName), type, true, &file};
}

} // namespace quendral

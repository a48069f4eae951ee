/*
 * Lets the user pick a printer with its tray, copies and page set-up, as a dialog or as controls
 * within another form. choosePrinter runs PrinterChooser on a copy and hands the result back only
 * when it is accepted. tmqprtbstcode shows a choice and opens that chooser from its button; the
 * choice is either the stored one of a document code or lives in the caller's variables.
 * tmqprsetup adds copies and a page range, and when opened with parameters it reports back through
 * the form result and the shared appl.
 */
#include "printing/setup/printer_setup.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "printing/form_names.h"
#include "printing/output/services.h"
#include "printing/printers/printer_list.h"
#include "printing/setup/setup_forms.h"

namespace quendral {
namespace {

using Environment = PrinterEnvironment;

constexpr int mostCopies = 99;
constexpr int lastPage = 9999;

/// Chooses one of the installed printers, its tray and its page set-up.
class PrinterChooser final : public SmallDialog {
public:
    explicit PrinterChooser(PrinterChoice start = {}, bool pageSetup = true)
        : SmallDialog("printer_setup", "Printer kiezen", {.modal = true, .preferredSize = {400, 0}}),
          chosen(std::move(start)),
          m_pageSetup(pageSetup)
    {
        // Resolved before the check, so that a blank or "@TS" name can turn into an installed
        // printer. The control then gets the installed spelling, which is the one its list holds.
        // A printer that is not installed gives way to the default.
        const QString installed = isPrinter(resolvePrinterName(chosen.printer));
        chosen.printer = installed.isEmpty() ? resolvePrinterName({}) : installed;
        readEnvironment(Environment(chosen.environment));
    }

    PrinterChoice chosen;

private:
    // Stands in the controls for a line that the environment does not have, since 0 already means
    // portrait.
    static constexpr int byReport = -1;

    Layout layout() override
    {
        const Choices papers{{byReport, "Volgens rapport"},
                             {8, "A3"},
                             {paperA4, "A4"},
                             {11, "A5"},
                             {70, "A6"},
                             {1, "Letter"},
                             {5, "Legal"}};
        return Column{
            choice("Printer", chosen.printer, printerNames()).named("printer").untranslated().stretch().changed([this] {
                startAfresh();
            }),
            choice("Lade", chosen.lade, trays()).named("lade").stretch(),
            Group{"Pagina-instelling", choice("Papier", m_paper, papers).named("paper").stretch(),
                  choice("Richting", m_orientation,
                         {{byReport, "Volgens rapport"},
                          {Environment::portrait, "Staand"},
                          {Environment::landscape, "Liggend"}})
                      .named("orientation")
                      .stretch(),
                  check("Dubbelzijdig", m_duplex), check("Copies sorteren", m_collate)}
                .onlyIf(m_pageSetup),
            okOnEnter([this] { writeEnvironment(); }),
        };
    }

    static QStringList printerNames()
    {
        QStringList names;
        for (const InstalledPrinter& printer : printDesktop.installed())
            names << printer.name;
        return names;
    }

    static Choices trays()
    {
        Choices named{{0, "Standaard"}};
        // The size is taken before the tray is added. With "Standaard" already at 0, the first
        // name gets 1 and the last of the 14 gets 14.
        for (const QString& tray : tlades)
            named.emplace_back(int(named.size()), tray);
        return named;
    }

    /// One printer's set-up means nothing to another.
    void startAfresh()
    {
        chosen.lade = 0;
        chosen.environment.clear();
        // The controls are reset too, otherwise writeEnvironment() would put the old printer's
        // settings back on OK.
        readEnvironment(Environment());
    }

    void readEnvironment(const Environment& stored)
    {
        m_paper = stored.number(Environment::paperSize).value_or(byReport);
        m_orientation = stored.number(Environment::orientation).value_or(byReport);
        // An empty optional compares as less than any number, so a missing DUPLEX or COLLATE line
        // leaves its box unticked.
        m_duplex = stored.number(Environment::duplex) >= Environment::twoSided;
        m_collate = stored.number(Environment::collate) > 0;
    }

    void writeEnvironment()
    {
        if (!m_pageSetup)
            return;
        // Turns "by report" into nullopt, for which set() takes the line out.
        const auto given = [](int value) { return value == byReport ? std::nullopt : std::optional(value); };
        Environment environment(chosen.environment);
        // The stored length and width belong to the old paper code, so they go when it changes and
        // stay when it does not. The comparison must come before PAPERSIZE is set below, or it
        // would never see a difference.
        if (given(m_paper) != environment.number(Environment::paperSize)) {
            environment.set(Environment::paperLength, std::nullopt);
            environment.set(Environment::paperWidth, std::nullopt);
        }
        environment.set(Environment::device, chosen.printer);
        environment.set(Environment::tray, chosen.lade);
        environment.set(Environment::paperSize, given(m_paper));
        environment.set(Environment::orientation, given(m_orientation));
        // Written even when unticked, as DUPLEX=1 and COLLATE=0, whereas paper and orientation by
        // report leave no line.
        environment.set(Environment::duplex, m_duplex ? Environment::twoSided : Environment::oneSided);
        environment.set(Environment::collate, int(m_collate));
        chosen.environment = environment.text();
    }

    bool m_pageSetup;
    int m_paper = byReport;
    int m_orientation = byReport;
    bool m_duplex = false;
    bool m_collate = false;
};

} // namespace

bool choosePrinter(PrinterChoice& choice, bool pageSetup)
{
    PrinterChooser chooser(choice, pageSetup);
    if (runModal(chooser))
        choice = chooser.chosen;
    return chooser.isAccepted();
}

// For a document code: the choice lives in m_stored, and m_environment points into it. The code is
// brought to the form that the stored rows use.
tmqprtbstcode::tmqprtbstcode(tmqform& form, const QString& bstcode)
    : ControlFactory(form),
      m_bstcode(bstcode.trimmed().toUpper()),
      m_printer(m_stored.printer),
      m_lade(m_stored.lade),
      m_environment(&m_stored.environment)
{
}

// For a choice held by the caller. The code stays empty, which leaves out storing, the copies and
// the document flow. A null environment means no page set-up is offered; otherwise the string must
// outlive this object, which keeps the pointer.
tmqprtbstcode::tmqprtbstcode(tmqform& form, QString& printer, int& lade, QString* environment)
    : ControlFactory(form), m_printer(printer), m_lade(lade), m_environment(environment)
{
}

// Loads before building, so the controls start with the stored values. The tray's name is found at
// m_lade - 1: tray 2 shows "Onderste", while tray 0 looks up index -1, for which
// QStringList::value() gives an empty text.
Layout tmqprtbstcode::layout()
{
    load_data();
    const bool isStored = !m_bstcode.isEmpty();
    return Column{
        Across{shown("Printer afdruk", [this] { return m_printer; }).named("txtPrinter" + m_bstcode).width(30),
               button("", [this] { choose(); })
                   .named("btnSetupPrinter" + m_bstcode)
                   .icon("document-print")
                   .toolTip("Printer kiezen")
                   .editableIn(isStored || m_environment ? FormStatus::Plain : FormStatus::Edit),
               button("", [this] { runForm(forms::tmqprinterdocsetup, {m_bstcode}); })
                   .named("btSetupPrintFlow" + m_bstcode)
                   .icon("document-multiple")
                   .toolTip("Defineer documentenstroom voor adruk naar meerderen printers of lades")
                   .always()
                   .onlyIf(isStored)
                   .visibleWhen([] { return sysvar.prtdocflow; })},
        Across{shown("Lade", [this] { return m_lade; }).named("txtLade" + m_bstcode).width(4),
               label([this] { return translated(tlades.value(m_lade - 1)); }).tone(Tone::Muted)},
        spinner("Aantal copies", m_stored.copies, 0, mostCopies)
            .named("uss_copies" + m_bstcode)
            .always()
            .onlyIf(isStored)
            .changed([this] { save_settings(); }),
    };
}

void tmqprtbstcode::load_data()
{
    // This also creates the workstation's row when it is missing, so showing the control can write
    // to the database.
    if (!m_bstcode.isEmpty())
        m_stored = workstationPrinterChoice(m_bstcode);
}

void tmqprtbstcode::choose()
{
    // The copies go along because storePrinterChoice writes the whole choice; the chooser itself
    // does not change them.
    PrinterChoice picked{m_printer, m_lade, m_stored.copies, m_environment ? *m_environment : QString()};
    if (!choosePrinter(picked, m_environment != nullptr))
        return;
    // Stored first: what could not be stored is not shown either.
    if (!m_bstcode.isEmpty())
        storePrinterChoice(m_bstcode, picked);
    m_printer = picked.printer;
    m_lade = picked.lade;
    if (m_environment)
        *m_environment = picked.environment;
}

void tmqprtbstcode::save_settings()
{
    // Writes printer, tray and environment again along with the changed copies.
    storePrinterChoice(m_bstcode, m_stored);
}

tmqprsetup::tmqprsetup(PrinterChoice start, int firstPage, int lastPage)
    : SmallDialog("prsetup", "Printer setup"), chosen(std::move(start)), van(firstPage), tot(lastPage)
{
}

Layout tmqprsetup::layout()
{
    return Column{m_printer.layout(), spinner("Aantal copies", chosen.copies, 0, mostCopies).named("copies"),
                  Across{spinner("Paginas (van - tot)", van, 0, lastPage).named("van").unit("–"),
                         spinner("", tot, 0, lastPage).named("tot")},
                  okOnEnter([this] { handOver(); })};
}

bool tmqprsetup::initvar()
{
    // Emptied first, so that a result is there only after handOver() has run with parameters.
    setResult("");
    if (!parameters().isEmpty()) {
        // Copies come before the tray in the parameters, but after it in PrinterChoice. Thus "", a
        // printer, 2, 1, 0, 0 means 2 copies from tray 1.
        chosen = {parameter(2).text(), parameter(4).integer(), parameter(3).integer()};
        van = parameter(5).integer();
        tot = parameter(6).integer();
    }
    // A name that is not installed is kept here, where PrinterChooser would take the default
    // printer.
    if (const QString installed = isPrinter(chosen.printer); !installed.isEmpty())
        chosen.printer = installed;
    return true;
}

void tmqprsetup::handOver()
{
    // Opened without parameters, the outcome stays in chosen, van and tot, and the shared appl is
    // left alone.
    if (parameters().isEmpty())
        return;
    setResult(chosen.printer);
    appl.ladenr = chosen.lade;
    appl.copies = chosen.copies;
    appl.van = van;
    appl.tot = tot;
}

void registerPrinterSetup()
{
    registerForm<PrinterChooser>(forms::printer_setup);
    registerForm<tmqprsetup>(forms::prsetup, {"", pdfPrinterName, 2, 1, 0, 0});
}

} // namespace quendral

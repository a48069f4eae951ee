/*
 * Defines the record forms for port printer drivers, ticket printers and ticket layouts, and
 * registers them together with a search for each table. A form binds one record and builds its
 * controls directly on that record's fields, so what the user edits is also what the visibility
 * conditions read. A printer refers to its driver by key. The searches share one template that
 * differs per table in lookup, index and texts.
 */
#include "printing/tickets/ticket_forms.h"

#include "printing/form_names.h"
#include "printing/output/report_folders.h"
#include "printing/setup/printer_setup.h"
#include "schema/prcodes.h"
#include "schema/prdriver.h"
#include "schema/printers.h"
#include "schema/tickets.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// The drivers of port printers: the bytes that each name in a template stands for.
class DriverForm final : public tmqdataform {
public:
    DriverForm() : tmqdataform("Printerdrivers", Prdriver::lookup) {}

private:
    // Must stay above codes, whose initialiser uses a field of this record: members are
    // initialised in the order in which they are declared.
    Prdriver& r = bind<Prdriver>();
    Lines<Prcodes> codes{&Prcodes::pr_printer, r.pd_code, &Prcodes::pr_det};

    Layout layout() override
    {
        const Column line{
            field("Naam code", codes->pr_code), byte("Code 1", codes->pr_code1),
            byte("Code 2", codes->pr_code2),    byte("Code 3", codes->pr_code3),
            byte("Code 4", codes->pr_code4),    label("0 is geen byte, -1 is de byte 0.").tone(Tone::Muted),
        };
        return Column{masterKey("Code driver", r.pd_code), field("Naam driver", r.pd_name),
                      detail(codes, {column("Naam code", &Prcodes::pr_code)}, line)
                          .titled("Printercodes")
                          .sideBySide()
                          .lines(10)
                          .allowinsert(false)};
    }

    // Zero is taken for "no byte", so the byte 0 needs a value outside 0 to 255, which is why the
    // range starts at -1. For example, 27, -1, 0, 0 stands for two bytes: 27 and then 0.
    tmqspinner& byte(const QString& caption, int& value) { return spinner(caption, value, -1, 255); }
};

/// Ticket printers: on a port, or known to the desktop.
class PrinterForm final : public tmqdataform {
public:
    PrinterForm() : tmqdataform("Printers", Printers::lookup, {.windowing = {.preferredSize = {0, 300}}}) {}

private:
    Printers& r = bind<Printers>();
    // Keeps references to two fields of the record, so the record has to be declared first.
    // Without an environment argument the pointer to it stays null.
    tmqprtbstcode desktopPrinter{*this, r.prt_winprtnam, r.prt_winprtlade};

    Layout layout() override
    {
        // The two inner columns have opposite conditions on prt_winprt, so one of them shows at a
        // time: driver, port and initialisation for a port printer, or desktop printer, paper size
        // and timeout for the other kind.
        return Column{
            masterKey("Printercode", r.prt_code),
            field("Printernaam", r.prt_naam),
            check("Windows printer (enkel gebruiken in combinatie met rapporten)", r.prt_winprt),
            Column{key("Printerdriver", r.prt_driver, Prdriver::lookup),
                   field("CommunicatiePoort", r.prt_poort).unit("LPT1, COM1, GSE, GSE1"),
                   field("Initialisatiestring", r.prt_init)
                       .toolTip("Snelheid, pariteit, databits en stopbits: 9600,n,8,1")}
                .visibleWhen([this] { return !r.prt_winprt; }),
            Column{desktopPrinter.layout(), field("Papiergrootte (form)", r.prt_papersize),
                   spinner("Timeout na print", r.prt_timeout, 0, 99).unit("sec")}
                .visibleWhen([this] { return r.prt_winprt; }),
        };
    }
};

/// Ticket layouts: for each weighing type a text template or a report.
class LayoutForm final : public tmqdataform {
public:
    LayoutForm()
        : tmqdataform("Layout printertickets", Tickets::lookup,
                      {.windowing = {.borderstyle_sizeable = true, .preferredSize = {820, 560}}})
    {
    }

private:
    Tickets& r = bind<Tickets>();
    // Read once, when the form is constructed; the three pages share it.
    const QStringList m_reports = userReports();

    Layout layout() override
    {
        return Column{masterKey("Ticketcode", r.tk_code), field(r.tk_oms),
                      Pages{page("Weging &1", r.tk_tkrap1, r.tk_tkrapnam1, r.tk_tkwg1),
                            page("Weging &2", r.tk_tkrap2, r.tk_tkrapnam2, r.tk_tkwg2),
                            page("&Voorbereidend document", r.tk_tkrap3, r.tk_tkrapnam3, r.tk_tkwg3)}};
    }

    // The lambdas capture the reference parameters by reference, which binds them to the record's
    // fields and not to this call. The arguments must therefore outlive the controls, as fields of
    // the bound record do. The check switches between the report choice and the template text.
    Layout page(const QString& caption, bool& usesReport, QString& report, QString& text)
    {
        // A layout may also name a report that comes with the program.
        const auto names = [this, &report] {
            // With the user reports a and b, an empty name or "A" gives those two, while "c" gives
            // a, b and c. Ignoring case prevents a second entry for a name that differs only in
            // its capitals.
            return report.isEmpty() || m_reports.contains(report, Qt::CaseInsensitive)
                       ? m_reports
                       : m_reports + QStringList{report};
        };
        return Page{
            caption,
            Across{check("User rapport (Report designer)", usesReport),
                   choice("Rapport naam", report, names).width(40).visibleWhen([&usesReport] { return usesReport; })},
            memo("", text).lines(0).monospaced().visibleWhen([&usesReport] { return !usesReport; })};
    }
};

template <class T>
void registerCodeSearch(DeclaredLookupOf lookup, IndexOf<T> byName, const QString& caption, const QString& regfrm)
{
    // The lambda copies its captures because it runs after this function has returned. The
    // lookup's name is asked for at once, but its main index is read when a search is built.
    registerSearch(lookup.opzform(), [=] {
        ColumnSearch search = codeFirstSearch(caption, regfrm, byName);
        // Relies on the code being the first column, and on there being at least one column.
        search.columns.front().nullleadpos(lookup->mainindex.codeField().width);
        return search;
    });
}

} // namespace

void registerTicketForms()
{
    registerForm<DriverForm>(forms::prdriver);
    registerForm<PrinterForm>(forms::printers);
    registerForm<LayoutForm>(forms::tickets);
    // The searches are registered under the name that their lookup gives, not under a constant
    // from forms.
    registerCodeSearch(Prdriver::lookup, Prdriver::name, "Opzoeken printerdriver", "SRPRD");
    registerCodeSearch(Printers::lookup, Printers::naam, "Opzoeken printers", "SRPRT");
    registerCodeSearch(Tickets::lookup, Tickets::oms, "Opzoeken printertickets", "SRPTK");
}

} // namespace quendral

/*
 * Builds the printer, layout and copy settings for tickets, for manual weighings and for the
 * unattended cycle. Small private methods fix how a printer, a layout or a count looks, and the
 * pages combine them. The table kinds gives perKind() and manualCounts() the same weighing kinds
 * in the same order. Switches steer what shows: prtwgtype swaps firms for kinds, prtgse hides the
 * printers of the first ticket, and newinstprt and newinstprtbadge each bring up a warning.
 */
#include "settings/pages/ticket_pages.h"
#include "schema/printers.h"
#include "schema/tickets.h"

namespace quendral {
namespace {

// Two printers and their layouts side by side fit beside the stations' dock.
constexpr int descriptionWidth = 17;
// The caption of the switch on both setup pages; overruledBy() spells out the same menu path in
// its own text, so a change of the path touches both.
constexpr auto usePrintSettings = "Ticketinstellingen gebruiken uit 'Systeem -> Afdruk tickets'";

/// The settings that each weighing kind has.
struct KindTickets {
    // The references point into sysvar, so an edit through a row changes the setting itself,
    // although the table is const: constness does not reach through a reference member.
    const char* caption;
    QString& printer;
    QString& layout;
    int& copies;
};

// A row added here appears in perKind() and manualCounts() alike. The three settings of a row must
// belong to one kind, as nothing checks the match.
const KindTickets kinds[] = {
    {"Aanvoer", sysvar.prtaanvoer, sysvar.tkaanvoer, sysvar.ataanvoer},
    {"Afvoer", sysvar.prtafvoer, sysvar.tkafvoer, sysvar.atafvoer},
    {"Intern", sysvar.prtintern, sysvar.tkintern, sysvar.atintern},
    {"Derden", sysvar.prtderden, sysvar.tkderden, sysvar.atderden},
};

} // namespace

tmqkeyinput& TicketPages::printer(const QString& caption, QString& setting)
{
    return key(caption, setting, Printers::lookup).descriptionWidth(descriptionWidth);
}

tmqkeyinput& TicketPages::ticketLayout(const QString& caption, QString& setting)
{
    return key(caption, setting, Tickets::lookup).descriptionWidth(descriptionWidth);
}

tmqspinner& TicketPages::copies(const QString& caption, int& setting)
{
    // The count starts at 1, so printing nothing cannot be set here.
    return spinner(caption, setting, 1, 99);
}

Layout TicketPages::printerAndLayout(QString& printerCode, QString& layoutCode)
{
    return Column{printer("Printer", printerCode), ticketLayout("Layout", layoutCode)};
}

Layout TicketPages::firstTicket(Across line, QString& printerCode, QString& layoutCode)
{
    // The labels already in the line stay visible, so the row keeps its place. They and these two
    // controls must add up to the headings of the matrix: two labels and four headings in
    // cyclePrinters(), one and three in cyclePrintersByTicket().
    const auto isSetHere = [] { return !sysvar.prtgse; };
    return line.add(printer("", printerCode).visibleWhen(isSetHere))
        .add(ticketLayout("", layoutCode).visibleWhen(isSetHere));
}

Layout TicketPages::firm(const QString& caption, QString& name, QString& printerCode, QString& layoutCode,
                         QString& second)
{
    // One layout serves both weighings of the firm, while each has its own printer.
    return Column{field(caption, name), printer("Printer 1st wg", printerCode), ticketLayout("Layout", layoutCode),
                  printer("Printer 2de wg", second)};
}

Layout TicketPages::perKind()
{
    Matrix rows({"Printer", "Layout"});
    for (const KindTickets& kind : kinds)
        rows.add(Across{printer(kind.caption, kind.printer), ticketLayout("", kind.layout)});
    return rows;
}

Layout TicketPages::overruledBy(const bool& usesPrintSettings)
{
    // The switch is captured by reference so that the warning follows it; the bool passed in must
    // outlive the label, as the members of sysvar do.
    return label("Let op: de weegtickets volgen nu de instellingen uit 'Systeem -> Afdruk tickets'.")
        .tone(Tone::Warning)
        .visibleWhen([&usesPrintSettings] { return usesPrintSettings; });
}

Layout TicketPages::manualPrinters()
{
    // The firms and the table per kind take turns on prtwgtype, while the witness printer and the
    // docket stay under either. newinstprt brings up the warning but hides no printer.
    return Column{
        overruledBy(sysvar.newinstprt),
        check("Printer/Ticket instellen per weegsoort (+ touchscreen !!)", sysvar.prtwgtype),
        Column{firm("Firma 1", sysvar.firma1, sysvar.prtman, sysvar.lyman, sysvar.prtmanb),
               firm("Firma 2", sysvar.firma2, sysvar.prtman2, sysvar.lyman2, sysvar.prtman2b)}
            .visibleWhen([] { return !sysvar.prtwgtype; }),
        perKind().visibleWhen([] { return sysvar.prtwgtype; }),
        Column{Group{"Getuigenprinter", check("Afdruk naar getuigenprinter", sysvar.getuigenprinter),
                     printerAndLayout(sysvar.prtgt, sysvar.tkgt)},
               Group{"Borderel", check("Afdruk borderel (LASER)", sysvar.borderel),
                     printerAndLayout(sysvar.prtbrd, sysvar.tkbrd), copies("Aantal", sysvar.aantbrd)}},
    };
}

Layout TicketPages::manualCounts()
{
    Group counts{"Aantal tickets", copies("Manuele weging (default)", sysvar.aanttickets)};
    // With four kinds this makes five counts, the default first.
    for (const KindTickets& kind : kinds)
        counts.add(copies(kind.caption, kind.copies));
    return Column{counts, Group{
                              "Afdrukken",
                              check("Eerste ticket afdrukken", sysvar.tick1),
                              check("Tweede ticket afdrukken", sysvar.tick2),
                              check("Voorbereidend ticket afdrukken", sysvar.tick3),
                          }};
}

Layout TicketPages::manualSetup()
{
    // The longest validity, 9999 minutes, comes to just under seven days.
    return Column{
        check("Ticketnummer bijhouden (appl.PrintCopy)", sysvar.printcopies),
        spinner("Minuten dat een niet afgedrukt ticket geldig blijft", sysvar.ticket_minuten_geldig, 0, 9999)
            .named("ticket_minuten_geldig")
            .toolTip("Daarna komt het op de lijst 'Niet afgedrukte tickets'"),
        check(usePrintSettings, sysvar.newinstprt),
        printSetup("Standaard voorstellen :", sysvar.newinstprtstd).named("cboAfdrukInst"),
    };
}

Layout TicketPages::cyclePrinters()
{
    // The numbers in the names do not follow the rows: prtbadge4 is the first print at the first
    // weighing, prtbadge that at the second, prtbadge2 the second print and prtbadge3 the reload.
    // The last two do not pass through firstTicket(), so they stay visible when prtgse is on.
    return Column{
        overruledBy(sysvar.newinstprtbadge),
        Matrix{{"", "", "Printer", "Layout"},
               firstTicket({label("1st afdruk"), label("1st weging")}, sysvar.prtbadge4, sysvar.lybadge4),
               firstTicket({label(""), label("2de weging")}, sysvar.prtbadge, sysvar.lybadge),
               Across{label("2de afdruk"), label(""), printer("", sysvar.prtbadge2), ticketLayout("", sysvar.lybadge2)},
               Across{label("Reload ticket"), label(""), printer("", sysvar.prtbadge3),
                      ticketLayout("", sysvar.lybadge3)}},
        Group{"2de afdruk", check("Enkel bij afgewerkte weging (2de weging)", sysvar.prtbadge2afw)},
        Group{"Aantal tickets", Matrix{{"1st weging", "2de weging"},
                                       Across{copies("1st afdruk", sysvar.tickaant1), copies("", sysvar.tickaant2)},
                                       Across{copies("2de afdruk", sysvar.tickaant21), copies("", sysvar.tickaant22)}}},
    };
}

Layout TicketPages::cyclePrintersByTicket()
{
    const Matrix first{{"", "Printer", "Layout"},
                       firstTicket({label("1 °")}, sysvar.prtbadge4, sysvar.lybadge4),
                       firstTicket({label("2 °")}, sysvar.prtbadge, sysvar.lybadge)};
    const Column second{printerAndLayout(sysvar.prtbadge2, sysvar.lybadge2),
                        check("Enkel bij afgewerkte weging", sysvar.prtbadge2afw)};
    // The four counts of cyclePrinters() turned round: here a row is a weighing and a column a
    // ticket. So tickaant21, the second ticket at the first weighing, is at the top right here and
    // at the bottom left there.
    const Matrix counts{{"Ticket 1", "Ticket 2"},
                        Across{copies("Aantal tickets 1st weging", sysvar.tickaant1), copies("", sysvar.tickaant21)},
                        Across{copies("Aantal tickets 2de weging", sysvar.tickaant2), copies("", sysvar.tickaant22)}};
    return Column{
        overruledBy(sysvar.newinstprtbadge),
        check("Papiergrote doorsturen bij afdrukken", sysvar.papersize),
        check("Printer instellen bij afdruk ticket (Windowsprinter)", sysvar.ticketsetprinter),
        check("Instellingen gebruiken van aanduider", sysvar.prtgse),
        m_form.subPages("Selectie", {{"Eerste afdruk", first},
                                     {"Tweede afdruk", second},
                                     {"Reload ticket", printerAndLayout(sysvar.prtbadge3, sysvar.lybadge3)},
                                     {"Aantal tickets", counts}}),
    };
}

Layout TicketPages::cycleSetup()
{
    // This switch is separate from newinstprt in manualSetup(), so the cycle and the manual
    // weighings can differ in whether they follow the print settings.
    return Column{check(usePrintSettings, sysvar.newinstprtbadge), printSetup("", sysvar.newinstprtstdbadge)};
}

} // namespace quendral

/*
 * Prints a ticket's report on a desktop printer, or makes a PDF file or a preview of it. Printing
 * is queued as a DesktopDelivery, which a timer calls again and again and which keeps its progress
 * between the calls. A PDF or preview skips that queue and is dealt with before the call returns.
 */
#include "weighing/rules/tickets/routes.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "printing/output/routes.h"
#include "schema/klpx.h"
#include "schema/printers.h"
#include "schema/weeg.h"
#include "weighing/rules/tickets/print_queue.h"
#include "weighing/rules/tickets/ticket.h"

namespace quendral {
namespace {

ReportRun runOf(const QString& report, const Weeg& wg)
{
    return {.rapport = report,
            .data = ReportData(wg).with("weeg", wg).relate("klpx", Cursor(Klpx::code), {"wg_klt"}),
            .taal = wg.wg_taal};
}

void writePdf(const ReportRun& run, const QString& file)
{
    const BackgroundOutcome writing;
    printticket_pdf(run, file, writing.receiver());
    // Events are handled during the wait, so other work can run in it. A failed write is raised
    // here, by hasEnded().
    processEventsUntil([&writing] { return writing.hasEnded(); });
}

/// Prints a report in one run or in several, with a pause between them.
struct DesktopDelivery {
    ReportRun run;
    PrinterChoice printer;
    int runs;
    std::chrono::seconds pause;

    int started = 0;
    std::optional<BackgroundOutcome> printing{};
    Milliseconds nextStart{};

    // With 2 runs and a pause of 5 seconds, the first call starts run 1 and later ones return
    // false until it has ended. The start of run 2 is then set 5 seconds on, and true follows once
    // that has ended too. A run that fails raises from hasEnded(), so the remaining ones are not
    // started.
    bool operator()()
    {
        const Milliseconds moment = Clock::current().monotonic();
        if (!printing && moment >= nextStart) {
            appl.printcopy = ++started;
            printWithoutWaiting(run, printer, printing.emplace().receiver());
        }
        if (!printing || !printing->hasEnded())
            return false;
        printing.reset();
        nextStart = moment + pause;
        if (started < runs && pause > 0s)
            showNotice(translated("Wait for printing next ticket ..."), pause);
        return started == runs;
    }
};

} // namespace

void sendToDesktopPrinter(const Printers& printer, const QString& report, const Ticket& ticket, const Weeg& wg,
                          const Job::Task& task)
{
    const int copies = std::max(ticket.copies, 1);
    // For 3 copies this gives 3 runs of one copy, otherwise a single run of 3. A printer with a
    // pause needs separate runs, since the pause falls between them.
    const bool oneByOne = sysvar.printcopies || printer.prt_timeout != 0;
    PrinterChoice choice{.printer = printer.prt_winprtnam,
                         .lade = printer.prt_winprtlade,
                         .copies = oneByOne ? 1 : copies,
                         .papersize = printer.prt_papersize};
    const ReportRun run = runOf(report, wg);
    if (ticket.pdfFile.isEmpty() && !ticket.preview) {
        queueTicket("printer " + printer.prt_code, task,
                    DesktopDelivery{run, choice, oneByOne ? copies : 1, std::chrono::seconds(printer.prt_timeout)});
        return;
    }
    appl.printcopy = 1;
    // A preview is one run whatever the printer's pause, so it gets the full number of copies
    // back.
    choice.copies = copies;
    if (!ticket.pdfFile.isEmpty())
        writePdf(run, ticket.pdfFile);
    else if (runReport(run, ToScreen{.printer = choice}).outcome == Printed::Failed)
        throw Error(translated("Het ticket werd niet afgedrukt"));
}

} // namespace quendral

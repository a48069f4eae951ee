/*
 * Turns one ticket of a weighing into output on a printer. A task of the job runs route(), which
 * decodes the layout, finds the printer and then takes one of two ways: a report goes by its name
 * to a desktop printer, an expanded text goes as Windows-1252 bytes to a port. Failures on the way
 * are raised as Error inside the task's attempt, so the steps need no error codes. The decoding
 * can also be called on its own, without printing.
 */
#include "weighing/rules/tickets/ticket.h"

#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/printers.h"
#include "schema/tickets.h"
#include "schema/weeg.h"
#include "weighing/rules/expressions/weighing_scope.h"
#include "weighing/rules/tickets/routes.h"
#include "weighing/rules/tickets/ticket_template.h"

namespace quendral {
namespace {

Printers printerOf(const Ticket& ticket)
{
    const auto printer = find(Printers::code, ticket.printer);
    if (!printer)
        throw Error(translated("Ongeldige printer"));
    return *printer;
}

void sendToPort(const Printers& printer, const Ticket& ticket, const QByteArray& bytes, const Job::Task& task)
{
    static const QRegularExpression ports("^(LPT|COM|GSE)([1-9])$");
    QString port = printer.prt_poort.toUpper();
    // Only a bare "GSE" takes the ticket's indicator: indicator 0 gives "GSE1" and 3 gives "GSE3".
    // The pattern wants exactly one digit from 1 to 9, so indicator 12 ends in the error below.
    if (port == "GSE")
        port += QString::number(std::max(ticket.indicator, 1));
    const QRegularExpressionMatch match = ports.match(port);
    if (!match.hasMatch())
        throw Error(translated("Printer %1 heeft een onbekende poort: %2").arg(printer.prt_naam, port));

    const int number = match.captured(2).toInt(), copies = std::max(ticket.copies, 1);
    // A parallel port gets the copies as one run of repeated bytes; the other two are told the
    // number.
    if (port.startsWith("LPT"))
        sendToParallelPort(port, bytes.repeated(copies), task);
    else if (port.startsWith("COM"))
        sendToSerialPort(number, printer.prt_init, bytes, copies, task);
    else
        sendToIndicator(number, bytes, copies, task);
}

void route(const Ticket& ticket, const Weeg& wg, const Job::Task& task)
{
    assertNoTransaction();
    const DecodedTicket decoded = DecodeTicket(ticket, wg);
    const Printers printer = printerOf(ticket);
    // This comes before the check of the kind of printer, so an empty layout prints nothing and
    // raises nothing, even on a printer of the wrong kind. An unknown printer has raised by then.
    if (isBlank(decoded.text))
        return;
    if (decoded.isReport != printer.prt_winprt)
        throw Error(
            translated(
                "Printer %1 past niet bij deze layout: een rapport vraagt een systeemprinter, een tekst een poort")
                .arg(printer.prt_naam));
    if (decoded.isReport)
        sendToDesktopPrinter(printer, decoded.text, ticket, wg, task);
    else
        sendToPort(printer, ticket, toWindows1252(decoded.text), task);
}

} // namespace

Job printticket(const Ticket& ticket, const Weeg& wg, Job job)
{
    if (!isBlank(ticket.layout) && !isBlank(ticket.printer) && ticket.type != 0) {
        const Job::Task task = job.addTask();
        // The lambda refers to the arguments and to a local, so it has to run before this function
        // returns.
        task.attempt([&] { route(ticket, wg, task); });
    }
    return job;
}

DecodedTicket DecodeTicket(const Ticket& ticket, const Weeg& wg)
{
    const auto layout = find(Tickets::code, ticket.layout);
    if (!layout)
        throw Error(translated("Ongeldig ticket"));
    if (!isWeighingType(ticket.type))
        throw Error(translated("Ongeldig ticket type !"));

    // The layout has a set of fields per type, told apart by the number behind the name: type 2
    // reads "tk_tkrap2". The type is checked first, so that no other number gets into a field
    // name.
    const auto ofType = [&](const QString& field) { return layout->get(field + QString::number(ticket.type)); };
    if (ofType("tk_tkrap").logical())
        return {.isReport = true, .text = ofType("tk_tkrapnam").text().trimmed()};
    return {.text = expandTicket(ofType("tk_tkwg").text(), printerOf(ticket).prt_driver, WeighingScope(wg))};
}

} // namespace quendral

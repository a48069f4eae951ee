/*
 * Every two seconds `tick` opens the port of a waiting ticket and sends one block. `releasePort`
 * then looks every 100 ms whether the block has gone out, closes the port and books the progress
 * in the ticket. `SerialPrinter` is set from opening to release, which keeps `tick` from starting
 * another block meanwhile.
 */
#include "devices/lines/printer_line.h"

#include "devices/hubs/prt.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"

namespace quendral {
namespace {

/// Stays within the 512-byte buffer of a serial port.
constexpr int standardBlockSize = 450;

} // namespace

void PrinterLine::tick()
{
    if (SerialPrinter)
        return;
    prt.serialTickets.remove_if([](const SerialTicket& ticket) { return ticket.TicketSerialAant < 1; });

    // Only the first ticket for each port is tried, which keeps those for one printer in order and
    // a failing port from being tried twice in a round.
    std::set<int> portsTried;
    for (const SerialTicket& ticket : prt.serialTickets) {
        if (portsTried.insert(ticket.CommPort).second && openFor(ticket))
            return sendBlock(ticket);
    }
}

bool PrinterLine::openFor(const SerialTicket& ticket)
{
    try {
        auto port = makeComPort(ticket.CommPort, ticket.Settings);
        port->holder = translated("Bonprinter");
        port->open();
        SerialPrinter = std::move(port);
        m_told.erase(ticket.CommPort);
        return true;
    } catch (const Error& error) {
        // It is tried again every two seconds.
        if (const QString text = error.message(); std::exchange(m_told[ticket.CommPort], text) != text)
            reportFailure(error);
        return false;
    }
}

void PrinterLine::sendBlock(const SerialTicket& ticket)
{
    m_port = ticket.CommPort;
    // Kept for `releasePort`, which must add the size that was used here even if the setting has
    // changed since.
    m_blockSize = sysvar.bufferser > 0 ? sysvar.bufferser : standardBlockSize;
    SerialPrinter->write(ticket.TicketSerial.mid(ticket.sent, m_blockSize));
    m_release.start(100ms);
}

/// Closing a port drops what it has not sent.
void PrinterLine::releasePort()
{
    if (SerialPrinter->isSending())
        return;
    const bool hasLeft = std::exchange(SerialPrinter, {})->isOpen();
    m_release.stop();

    const auto ticket = std::ranges::find(prt.serialTickets, m_port, &SerialTicket::CommPort);
    if (ticket == prt.serialTickets.end())
        return;
    ticket->sent = hasLeft ? ticket->sent + m_blockSize : 0;
    // With blocks of 450, a copy of 1000 bytes takes three: `sent` becomes 450, 900 and then 1350,
    // which ends it. The next copy starts from 0 again, and the last one takes the ticket off the
    // list.
    if (hasLeft && ticket->sent >= ticket->TicketSerial.size()) {
        ticket->sent = 0;
        if (--ticket->TicketSerialAant == 0)
            prt.serialTickets.erase(ticket);
    }
}

} // namespace quendral

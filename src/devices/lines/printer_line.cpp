#include "devices/lines/printer_line.h"

#include "devices/hubs/prt.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"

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

    std::set<int> portsTried;
    for (auto ticket = prt.serialTickets.begin(); ticket != prt.serialTickets.end(); ++ticket) {
        if (!portsTried.insert(ticket->CommPort).second || !openFor(*ticket))
            continue;
        sendBlock(*ticket);
        if (ticket->TicketSerialAant == 0)
            prt.serialTickets.erase(ticket);
        return;
    }
}

bool PrinterLine::openFor(const SerialTicket& ticket)
{
    try {
        auto port = makeComPort(ticket.CommPort, ticket.Settings);
        port->open();
        SerialPrinter = std::move(port);
        return true;
    } catch (const Error& error) {
        showNotice(errorText(error));
        return false;
    }
}

void PrinterLine::sendBlock(SerialTicket& ticket)
{
    const int blockSize = sysvar.bufferser > 0 ? sysvar.bufferser : standardBlockSize;
    SerialPrinter->write(ticket.TicketSerial.mid(ticket.sent, blockSize));
    m_release.start(100ms);
    ticket.sent += blockSize;
    if (ticket.sent >= ticket.TicketSerial.size()) {
        ticket.sent = 0;
        --ticket.TicketSerialAant;
    }
}

/// Closing a port drops what it has not sent.
void PrinterLine::releasePort()
{
    if (SerialPrinter->isSending())
        return;
    SerialPrinter.reset();
    m_release.stop();
}

} // namespace quendral

#pragma once

#include <QByteArray>
#include <QString>

#include <list>
#include <memory>

namespace quendral {

/// A ticket on its way to a printer on a serial port.
struct SerialTicket {
    QByteArray TicketSerial;
    /// The copies ("aantal") still to send.
    int TicketSerialAant = 1;
    int CommPort = 0;
    QString Settings{};
    /// How many bytes of the current copy have gone.
    qsizetype sent = 0;
    /// Let go when the last byte of the last copy has gone, which tells whoever holds another copy of it.
    std::shared_ptr<const void> owner{};
};

/// The hub of the ticket printers.
struct tmqprtcom {
    /// False from the start of a ticket until its route has taken it; on an indicator's printer port, until printed.
    bool TicketOK = true;
    /// The communication centre sends these, in order for each port.
    std::list<SerialTicket> serialTickets;
};

extern tmqprtcom prt;

} // namespace quendral

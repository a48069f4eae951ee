#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace quendral::tcpframes {

// The text protocol of indicators that are reached over TCP. Frames in both directions end in CR ETX, numbers are 4
// hexadecimal digits and addresses count from 1: "RR00010002" reads two registers from 40001. The hub speaks Modbus
// ASCII, so each command is translated on its way out and each reply on its way back.

/// The frame for a queued command with its marks removed: a Modbus ASCII command (":" slave function data LRC), or
/// printer text ("$" text). Empty for a command the indicator has no frame for, or that is malformed. Coil reads ask
/// for at most `mostCoilWords` words.
QByteArray fromModbus(const QByteArray& command, int mostCoilWords);

/// What an indicator's reply means to the hub.
struct Reply {
    enum class Kind {
        /// `hub` holds the reply as a Modbus ASCII frame.
        Answer,
        /// The indicator refused the request ('N'): `hub` holds a Modbus exception, so that no value is read from it.
        Refused,
        /// The print frame was taken; no hub reply.
        TicketTaken,
        /// "Ticket te lang": the indicator refused the print frame.
        TicketTooLong,
        /// Not a reply to the frame in flight: another type, address or count, or too little data.
        Foreign,
    };
    Kind kind = Kind::Foreign;
    QByteArray hub;
};

/// Reads `reply` (one frame, with or without its CR ETX) as the answer to `request`, the frame in flight, on behalf
/// of the indicator whose slave address is `slave`.
Reply toModbus(const QByteArray& reply, const QByteArray& request, int slave);

/// Cuts replies out of the bytes of a connection at each CR ETX. What comes without an end is kept, up to a bound.
class ReplyReader {
public:
    /// The longest reply kept while its end has not come: more is noise, and is dropped.
    static constexpr qsizetype longest = 2048;

    /// The frames that these bytes complete, each without its CR ETX and the blanks around it. Blanks at either end of
    /// a piece are dropped.
    std::vector<QByteArray> feed(const QByteArray& bytes);
    void clear() { m_pending.clear(); }
    const QByteArray& pending() const { return m_pending; }

private:
    QByteArray m_pending;
};

} // namespace quendral::tcpframes

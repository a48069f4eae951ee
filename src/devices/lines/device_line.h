#pragma once

#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

namespace quendral {

namespace modbus {
struct Message;
}

/// What the communication centre's window shows of a line.
struct LineView {
    QString sent;
    QString received;
    QString status;
};

/// A serial line and the state machine that uses it. A port that is missing, refused or lost is reported once, and
/// opened again when there is something to write; meanwhile the line writes into the void, and its devices go off-line
/// by their silence while those of the other lines work on.
class DeviceLine {
public:
    DeviceLine() = default;
    DeviceLine(const DeviceLine&) = delete;
    DeviceLine& operator=(const DeviceLine&) = delete;
    virtual ~DeviceLine();

    /// A port that does not open, or settings that cannot be read, are told and leave the line without its port.
    /// True when the port is open. `holder` names its devices as the dock does, for another that finds the port taken.
    bool open(int comPort, const QString& settings, const QString& holder);
    /// Opens the port afresh when it is lost, or when a device on it is off-line and nothing is under way.
    void recover();

    /// Closes the port and leaves it closed, without a word, for someone who searches it; writes go into the void
    /// meanwhile. `giveBack` opens it again.
    void lend();
    void giveBack();
    bool isLent() const { return m_lent; }
    /// The number of the serial port that it was given, 0 for none.
    int comPort() const { return m_comPort; }
    bool holdsPort() const { return m_port && m_port->isOpen(); }

protected:
    virtual void receive(const QByteArray& bytes) = 0;
    /// The port is open, but perhaps to a device that is no longer there.
    virtual bool isSuspect() const = 0;
    virtual void opened() {}

    bool hasPort() const { return m_port != nullptr; }
    /// It opened once: a port that is away now was lost, and may come back.
    bool hasBeenOpen() const { return m_hasBeenOpen; }
    bool isSending() const { return m_port && m_port->isSending(); }
    /// False when it stays closed. Why is told once, until the port has opened or fails for another reason.
    bool ensureOpen();
    void closePort();
    void write(const QByteArray& bytes);

private:
    void tell(const Error& failure);

    std::unique_ptr<BytePort> m_port;
    /// What the foot of the main window says of the port is under this key: the port's name ("COM1") and the holder's.
    QString m_troubleKey;
    /// What was last told of the port's failure.
    QString m_told;
    int m_comPort = 0;
    bool m_hasBeenOpen = false;
    bool m_lent = false;
};

/// The first 200 characters of a text frame, for the centre's window.
QString shownFrame(const QByteArray& frame);

/// In debug mode, shows bytes that never made an RTU frame, with the CRC that they have and the one they should have.
void traceBadRtu(const QByteArray& bytes);

/// Takes a command's leading mark off it; true when it had that mark.
bool dropMark(QByteArray& command, char mark);

/// Copies the registers of an indicator's reply to the hub's, and to the network's, from the request's address on.
void mirrorRegisters(int n, const modbus::Message& request, const modbus::Message& reply);

/// An interval setting in milliseconds; one that is left empty must not make a timer spin.
Milliseconds intervalSetting(int milliseconds);

/// Serves devices 1 to 9 in turn.
class RoundRobin {
public:
    /// Offers each device a turn, beginning after the one that was served last, until `serve` returns true.
    void offer(const std::function<bool(int device)>& serve);

private:
    int m_lastServed = 0;
};

} // namespace quendral

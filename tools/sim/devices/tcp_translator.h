#pragma once

#include "devices/frames/frame_reader.h"
#include "platform/io/ports/byte_port.h"

#include <functional>
#include <memory>

namespace quendral::sim {

/// What a TCP indicator's own connection can do wrong, besides what its Modbus indicator does.
struct ConnectionFaults {
    /// Each reply leaves together with the next one, in one piece.
    bool glued = false;
    /// The next request closes the connection instead of being answered.
    bool close = false;
};

/// The TCP text protocol of an indicator in front of a Modbus indicator: takes the frames of its client, passes them
/// on as Modbus ASCII and turns the replies back. It knows nothing of sockets, so a test can put it on the test clock.
class TcpTranslator {
public:
    explicit TcpTranslator(int slave);
    ~TcpTranslator();

    /// Where the indicator's Modbus requests arrive: the port of its bus.
    BytePort& port();

    /// What the client has sent, in pieces of any size.
    void receive(const QByteArray& bytes);
    /// A new client: what the last one left half said is forgotten.
    void restart();

    ConnectionFaults faults;
    /// Sends to the client.
    std::function<void(const QByteArray&)> toClient = [](const QByteArray&) {};
    /// Takes the text of a ticket for the indicator's printer port.
    std::function<void(const QByteArray&)> print = [](const QByteArray&) {};
    /// Called instead of answering, when the fault `close` is on.
    std::function<void()> closeConnection = [] {};

private:
    class InnerPort;

    void serve(const QByteArray& frame);
    void reply(const QByteArray& modbusReply);
    void answer(const QByteArray& text);

    const int m_slave;
    std::unique_ptr<InnerPort> m_port;
    QByteArray m_pending;
    FrameReader m_replies{':', '\n'};
    /// The request whose reply the indicator owes.
    QByteArray m_request;
    /// A reply that waits to be glued to the next.
    QByteArray m_held;
};

} // namespace quendral::sim

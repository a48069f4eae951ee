#pragma once

#include "devices/frames/frame_reader.h"
#include "platform/io/ports/byte_port.h"
#include "sim/devices/device.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <QPointer>

namespace quendral::sim {

/// Puts a Modbus indicator on TCP: listens on a free port of 127.0.0.1, speaks the indicator's TCP text protocol to
/// whoever connects, and passes each request on to the indicator as Modbus ASCII. One connection at a time.
class TcpFront {
public:
    /// Raises Error when it cannot listen.
    explicit TcpFront(int slave);
    ~TcpFront();

    /// Where the indicator's Modbus requests arrive: the port of its bus.
    BytePort& port();
    quint16 listensOn() const { return m_server.serverPort(); }

private:
    class InnerPort;

    void accept();
    void receive(const QByteArray& bytes);
    void serve(const QByteArray& frame);
    void reply(const QByteArray& modbusReply);
    void answer(const QByteArray& text);

    const int m_slave;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    std::unique_ptr<InnerPort> m_port;
    QByteArray m_pending;
    FrameReader m_replies{':', '\n'};
    /// The request whose reply the indicator owes.
    QByteArray m_request;
};

} // namespace quendral::sim

#pragma once

#include "sim/devices/tcp_translator.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <QPointer>

#include <vector>

namespace quendral::sim {

/// Puts a Modbus indicator on TCP: listens on a free port of 127.0.0.1 and speaks the indicator's TCP text protocol
/// to whoever connects. Like a converter that serves several clients it keeps every connection, and answers on the one
/// that asked last.
class TcpFront {
public:
    /// Raises Error when it cannot listen.
    explicit TcpFront(int slave);
    ~TcpFront();

    /// Where the indicator's Modbus requests arrive: the port of its bus.
    BytePort& port() { return m_translator.port(); }
    quint16 listensOn() const { return m_port; }
    ConnectionFaults& faults() { return m_translator.faults; }
    /// Stops listening, so that a connection is refused, or listens again on the same port.
    void refuseConnections(bool refuse);
    /// Who takes the text of a ticket for the indicator's printer port.
    void printTo(std::function<void(const QByteArray&)> printer) { m_translator.print = std::move(printer); }

private:
    void accept();
    void dropClient();

    TcpTranslator m_translator;
    int m_slave;
    QTcpServer m_server;
    quint16 m_port = 0;
    std::vector<QPointer<QTcpSocket>> m_clients;
    QPointer<QTcpSocket> m_speaker;
};

} // namespace quendral::sim

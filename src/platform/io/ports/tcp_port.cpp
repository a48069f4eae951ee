#include "platform/io/ports/tcp_port.h"

#include "platform/base/log.h"
#include "platform/io/ports/byte_port.h"
#include "platform/io/ports/port_map.h"

#include <QPointer>
#include <QTcpSocket>

namespace quendral {
namespace {

int errorCode(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return TcpPort::ConnectionRefused;
    case QAbstractSocket::SocketTimeoutError: return TcpPort::TimedOut;
    case QAbstractSocket::HostNotFoundError: return TcpPort::HostNotFound;
    case QAbstractSocket::RemoteHostClosedError:
    case QAbstractSocket::NetworkError: return TcpPort::ConnectionAborted;
    default: return TcpPort::OtherError;
    }
}

/// Qt's socket. Its signals are queued to the event loop, so that no handler runs inside a call to the port.
class SocketPort final : public TcpPort {
public:
    SocketPort()
    {
        QObject::connect(
            &m_socket, &QTcpSocket::connected, &m_socket, [this] { call(onConnected); }, Qt::QueuedConnection);
        QObject::connect(
            &m_socket, &QTcpSocket::readyRead, &m_socket,
            [this] {
                const QByteArray bytes = m_socket.readAll();
                if (onReceive && !bytes.isEmpty())
                    guarded([&] { onReceive(bytes); });
            },
            Qt::QueuedConnection);
        // Queued too: a handler that reconnects inside Qt's own error handling leaves the socket half closed.
        QObject::connect(
            &m_socket, &QTcpSocket::errorOccurred, &m_socket,
            [this](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::RemoteHostClosedError) {
                    m_peerClosed = true;
                    call(onClosed);
                } else if (onError) {
                    guarded([&] { onError(errorCode(error), m_socket.errorString()); });
                }
            },
            Qt::QueuedConnection);
    }
    ~SocketPort() override
    {
        m_socket.disconnect();
        m_socket.abort();
    }

    void connectTo(const QString& host, quint16 port) override
    {
        m_peerClosed = false;
        m_socket.connectToHost(host, port);
    }
    void close() override
    {
        m_peerClosed = false;
        m_socket.abort();
    }
    State state() const override
    {
        if (m_peerClosed && m_socket.state() != QAbstractSocket::UnconnectedState)
            return PeerClosing;
        switch (m_socket.state()) {
        case QAbstractSocket::UnconnectedState: return Closed;
        case QAbstractSocket::HostLookupState: return Looking;
        case QAbstractSocket::ConnectingState: return Connecting;
        case QAbstractSocket::ConnectedState: return Connected;
        case QAbstractSocket::ClosingState: return PeerClosing;
        default: return Failed;
        }
    }
    void write(const QByteArray& bytes) override
    {
        if (m_socket.state() == QAbstractSocket::ConnectedState)
            m_socket.write(bytes);
    }

private:
    void call(const std::function<void()>& handler)
    {
        if (handler)
            guarded(handler);
    }

    QTcpSocket m_socket;
    bool m_peerClosed = false;
};

class MachineSockets final : public TcpPorts {
    std::unique_ptr<TcpPort> make() override { return std::make_unique<SocketPort>(); }
};

TcpPorts* installed = nullptr;

} // namespace

TcpPorts& TcpPorts::current()
{
    static MachineSockets machine;
    return installed ? *installed : machine;
}

TcpPorts* TcpPorts::install(TcpPorts* ports)
{
    return std::exchange(installed, ports);
}

std::pair<QString, quint16> tcpAddress(const QString& host, const QString& port)
{
    QString address = host.trimmed() + ':' + port.trimmed();
    try {
        address = deviceOfPort(host.trimmed());
    } catch (const PortError&) {
        // Not listed: the host is an address or a name of the network.
    }
    const qsizetype colon = address.lastIndexOf(u':');
    return {address.left(colon).trimmed(), static_cast<quint16>(address.mid(colon + 1).trimmed().toUInt())};
}

} // namespace quendral

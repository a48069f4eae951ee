// Qt's sockets, in a library of their own: Qt's network library brings a dozen others along, which every start of the
// program would load, and only a lane on TCP needs them.

#include "platform/io/ports/tcp_port.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace quendral {
namespace {

/// The program's guard, handed over with the first port.
TcpGuard guarded = nullptr;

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

/// Qt's socket sends from its buffer once the event loop finds the socket writable, which switches a notifier on and
/// off for every frame and wakes the loop twice. A device's frames are short: what the system takes at once goes now,
/// and only the rest goes through Qt's buffer, which then sends it in order.
void send(QTcpSocket& socket, const QByteArray& bytes)
{
    qsizetype sent = 0;
    if (socket.bytesToWrite() == 0) {
        const ssize_t written = ::send(int(socket.socketDescriptor()), bytes.constData(), size_t(bytes.size()),
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
        // A failure is Qt's to find and report, as it would have found it itself.
        sent = std::max<qsizetype>(written, 0);
    }
    if (sent < bytes.size())
        socket.write(bytes.constData() + sent, bytes.size() - sent);
}

/// Qt's socket, which reaches the device directly: the devices are on the site's own network, and Qt would otherwise
/// go through the proxy that the machine's settings name for the web. Its signals are queued to the event loop, so
/// that no handler runs inside a call to the port; what arrives is handed over at once, since Qt tells of it only from
/// the event loop, and a queued signal for every reply cost the loop a pass of its own.
class SocketPort final : public TcpPort {
public:
    SocketPort()
    {
        m_socket->setProxy(QNetworkProxy::NoProxy);
        QObject::connect(
            m_socket, &QTcpSocket::connected, m_socket,
            [this] {
                m_announced = true;
                call(onConnected);
            },
            Qt::QueuedConnection);
        QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] { receive(); });
        // Queued too: a handler that reconnects inside Qt's own error handling leaves the socket half closed.
        QObject::connect(
            m_socket, &QTcpSocket::errorOccurred, m_socket,
            [this](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::RemoteHostClosedError) {
                    m_peerClosed = true;
                    call(onClosed);
                } else if (onError) {
                    guarded([&] { onError(errorCode(error), m_socket->errorString()); });
                }
            },
            Qt::QueuedConnection);
    }
    ~SocketPort() override
    {
        m_socket->disconnect();
        m_socket->abort();
        // Qt is still inside the socket's signal when the handler that got the bytes ends the port.
        if (*m_receiving > 0)
            m_socket->deleteLater();
        else
            delete m_socket;
    }

    void connectTo(const QString& host, quint16 port) override
    {
        m_peerClosed = m_announced = false;
        m_socket->connectToHost(host, port);
    }
    void close() override
    {
        m_peerClosed = m_announced = false;
        m_socket->abort();
    }
    State state() const override
    {
        if (m_peerClosed && m_socket->state() != QAbstractSocket::UnconnectedState)
            return PeerClosing;
        switch (m_socket->state()) {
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
        if (m_socket->state() == QAbstractSocket::ConnectedState)
            send(*m_socket, bytes);
    }

private:
    void call(const std::function<void()>& handler)
    {
        if (handler)
            guarded(handler);
    }

    void receive()
    {
        // The first bytes wait for the connection's own news, which is queued.
        if (!m_announced) {
            if (m_socket->state() == QAbstractSocket::ConnectedState)
                QMetaObject::invokeMethod(
                    m_socket, [this] { receive(); }, Qt::QueuedConnection);
            return;
        }
        const QByteArray bytes = m_socket->readAll();
        if (!onReceive || bytes.isEmpty())
            return;
        // The handler may end this port, and its handler with it.
        const std::shared_ptr<int> receiving = m_receiving;
        const std::function<void(const QByteArray&)> handler = onReceive;
        ++*receiving;
        guarded([&] { handler(bytes); });
        --*receiving;
    }

    QTcpSocket* m_socket = new QTcpSocket;
    bool m_peerClosed = false;
    /// Whether onConnected has been told of the connection.
    bool m_announced = false;
    /// How many handlers of what arrived are running.
    std::shared_ptr<int> m_receiving = std::make_shared<int>(0);
};

/// Qt's server, which hands over its connection and then listens no more, as the device tests expect of it. Like the
/// socket, it listens without the machine's proxy.
class SocketListener final : public TcpListener {
public:
    SocketListener()
    {
        m_server.setProxy(QNetworkProxy::NoProxy);
        QObject::connect(
            &m_server, &QTcpServer::newConnection, &m_server,
            [this] {
                if (onConnectionRequest)
                    guarded(onConnectionRequest);
            },
            Qt::QueuedConnection);
    }
    ~SocketListener() override
    {
        m_server.disconnect();
        drop();
    }

    bool listen(quint16 port) override { return m_server.isListening() || m_server.listen(QHostAddress::Any, port); }
    bool isListening() const override { return m_server.isListening(); }
    QString error() const override { return m_server.errorString(); }
    bool accept() override
    {
        QTcpSocket* client = m_server.nextPendingConnection();
        if (!client)
            return false;
        drop();
        m_server.close();
        m_client = client;
        QObject::connect(
            client, &QTcpSocket::readyRead, client,
            [this, client] {
                const QByteArray bytes = client->readAll();
                if (client == m_client && onReceive && !bytes.isEmpty())
                    guarded([&] { onReceive(bytes); });
            },
            Qt::QueuedConnection);
        QObject::connect(
            client, &QTcpSocket::disconnected, client,
            [this, client] {
                if (client == m_client && onClosed)
                    guarded(onClosed);
            },
            Qt::QueuedConnection);
        return true;
    }
    bool isConnected() const override { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    void write(const QByteArray& bytes) override
    {
        if (isConnected())
            send(*m_client, bytes);
    }
    void close() override
    {
        drop();
        m_server.close();
    }

private:
    void drop()
    {
        if (!m_client)
            return;
        m_client->disconnect();
        m_client->abort();
        m_client->deleteLater();
        m_client = nullptr;
    }

    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
};

} // namespace
} // namespace quendral

extern "C" quendral::TcpPort* quendral_makeTcpPort(quendral::TcpGuard guard)
{
    quendral::guarded = guard;
    return new quendral::SocketPort();
}

extern "C" quendral::TcpListener* quendral_makeTcpListener(quendral::TcpGuard guard)
{
    quendral::guarded = guard;
    return new quendral::SocketListener();
}

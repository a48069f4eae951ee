// The lanes' TCP connections over the system's sockets, watched by the program's event loop. They give the states,
// error numbers and texts that the stations have always shown, which were those of Qt's sockets: the texts are Qt's
// own, in the contexts where its translations keep them.

#include "platform/io/ports/tcp_socket.h"

#include "platform/base/background.h"
#include "platform/base/log.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendral {
namespace {

QString socketText(const char* text)
{
    return QCoreApplication::translate("QNativeSocketEngine", text);
}

struct Failure {
    int code;
    QString text;
};

/// What a connection that the system refused is reported as.
Failure connectFailure(int error)
{
    switch (error) {
    case ECONNREFUSED:
    case EINVAL: return {TcpPort::ConnectionRefused, socketText("Connection refused")};
    case ETIMEDOUT: return {TcpPort::ConnectionAborted, socketText("Connection timed out")};
    case EHOSTUNREACH: return {TcpPort::ConnectionAborted, socketText("Host unreachable")};
    case ENETUNREACH: return {TcpPort::ConnectionAborted, socketText("Network unreachable")};
    case EADDRINUSE: return {TcpPort::ConnectionAborted, socketText("The bound address is already in use")};
    case EADDRNOTAVAIL: return {TcpPort::ConnectionAborted, socketText("The address is not available")};
    case EACCES:
    case EPERM: return {TcpPort::OtherError, socketText("Permission denied")};
    default: return {TcpPort::OtherError, socketText("Unknown error")};
    }
}

QString listenFailure(int error)
{
    switch (error) {
    case EADDRINUSE: return socketText("The bound address is already in use");
    case EACCES:
    case EPERM: return socketText("The address is protected");
    case EADDRNOTAVAIL: return socketText("The address is not available");
    default: return socketText("Unknown error");
    }
}

/// Runs `step` from the event loop, unless what `alive` stands for has ended by then.
void later(const std::weak_ptr<int>& alive, std::function<void()> step)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [alive, step = std::move(step)] {
            if (!alive.expired())
                step();
        },
        Qt::QueuedConnection);
}

void call(const std::function<void()>& handler)
{
    if (handler)
        guarded(handler);
}

/// A notifier that may be dropped inside its own signal.
void drop(QSocketNotifier*& notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->disconnect();
    notifier->deleteLater();
    notifier = nullptr;
}

/// A connected socket. What arrives is handed on as it is read; what the system does not take at once is kept and
/// sent in order once the socket is writable. Either handler may end the stream.
class Stream {
public:
    Stream(int socket, std::function<void(const QByteArray&)> received, std::function<void()> ended)
        : m_socket(socket), m_received(std::move(received)), m_ended(std::move(ended))
    {
        m_reader = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read);
        QObject::connect(m_reader, &QSocketNotifier::activated, m_reader, [this] { read(); });
        m_writer = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write);
        m_writer->setEnabled(false);
        QObject::connect(m_writer, &QSocketNotifier::activated, m_writer, [this] { flush(); });
    }
    ~Stream()
    {
        drop(m_reader);
        drop(m_writer);
        ::close(m_socket);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    /// What arrives meanwhile waits in the system.
    void setReading(bool reading) { m_reader->setEnabled(reading); }

    void write(const QByteArray& bytes)
    {
        if (m_unsent.isEmpty()) {
            const ssize_t sent = ::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent == bytes.size())
                return;
            if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                // The far end is gone; the reader hears of it, or the next write.
                m_unsent = bytes;
                m_writer->setEnabled(true);
                return;
            }
            m_unsent = bytes.mid(std::max<qsizetype>(sent, 0));
            m_writer->setEnabled(true);
        } else {
            m_unsent += bytes;
        }
    }

private:
    void read()
    {
        QByteArray bytes;
        bool ended = false;
        for (;;) {
            char buffer[16384];
            const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                bytes.append(buffer, got);
                if (size_t(got) == sizeof buffer)
                    continue;
            } else if (got < 0 && errno == EINTR) {
                continue;
            } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                // Closed, or reset, by the far end.
                ended = true;
            }
            break;
        }
        const std::weak_ptr<int> alive = m_alive;
        // Copied, since the handler may end the stream that holds it.
        if (!bytes.isEmpty()) {
            const auto received = m_received;
            received(bytes);
        }
        if (ended && !alive.expired())
            end();
    }

    void flush()
    {
        while (!m_unsent.isEmpty()) {
            const ssize_t sent =
                ::send(m_socket, m_unsent.constData(), size_t(m_unsent.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (sent < 0)
                return end();
            m_unsent.remove(0, sent);
        }
        m_writer->setEnabled(false);
    }

    void end()
    {
        m_reader->setEnabled(false);
        m_writer->setEnabled(false);
        const auto ended = m_ended;
        ended();
    }

    int m_socket;
    std::function<void(const QByteArray&)> m_received;
    std::function<void()> m_ended;
    QSocketNotifier* m_reader = nullptr;
    QSocketNotifier* m_writer = nullptr;
    QByteArray m_unsent;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

struct Address {
    sockaddr_storage address{};
    socklen_t size = 0;
    int family = 0;
};

void setPort(Address& address, quint16 port)
{
    if (address.family == AF_INET)
        reinterpret_cast<sockaddr_in&>(address.address).sin_port = htons(port);
    else
        reinterpret_cast<sockaddr_in6&>(address.address).sin6_port = htons(port);
}

/// The addresses of `host` in the system's order; empty when it has none. `numeric` looks nothing up.
std::vector<Address> addressesOf(const QByteArray& host, quint16 port, bool numeric)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = numeric ? AI_NUMERICHOST : AI_ADDRCONFIG;
    addrinfo* found = nullptr;
    std::vector<Address> addresses;
    if (host.isEmpty() || ::getaddrinfo(host.constData(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET && entry->ai_family != AF_INET6)
            continue;
        Address address;
        std::memcpy(&address.address, entry->ai_addr, entry->ai_addrlen);
        address.size = entry->ai_addrlen;
        address.family = entry->ai_family;
        setPort(address, port);
        addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    return addresses;
}

/// Looks `name` up on a worker and hands its addresses, with `port`, to `found` on the main thread. A name that is
/// being looked up already is not asked for again: a resolver that does not answer would otherwise hold a worker for
/// every attempt of every port that names it.
void lookUp(const QByteArray& name, quint16 port, std::function<void(std::vector<Address>)> found)
{
    using Waiter = std::function<void(const std::vector<Address>&)>;
    static std::map<QByteArray, std::vector<Waiter>> running;
    const auto [waiting, first] = running.try_emplace(name);
    waiting->second.push_back([port, found = std::move(found)](std::vector<Address> addresses) {
        for (Address& address : addresses)
            setPort(address, port);
        found(std::move(addresses));
    });
    if (!first)
        return;
    auto addresses = std::make_shared<std::vector<Address>>();
    runInBackground([name, addresses] { *addresses = addressesOf(name, 0, false); },
                    [name, addresses](std::exception_ptr) {
                        const std::vector<Waiter> waiters = std::move(running.extract(name).mapped());
                        for (const Waiter& waiter : waiters)
                            waiter(*addresses);
                    });
}

/// Qt's sockets try an address a second time once it refused or timed out, so that a connection that hangs is given up
/// after twice the timeout, as the sites know it.
constexpr std::size_t attemptsPerAddress = 2;

/// Looks a name up on a worker, as it may wait for the network, and tries the addresses in turn, each attempt for as
/// long as the timeout. What an attempt left to the event loop is dropped once the port is closed or connects again.
class SystemPort final : public TcpPort {
public:
    explicit SystemPort(std::chrono::milliseconds connectTimeout)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(connectTimeout);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { timedOut(); });
    }
    ~SystemPort() override { stop(); }

    void connectTo(const QString& host, quint16 port) override
    {
        if (m_state != Closed)
            return;
        m_state = Looking;
        m_attempt = std::make_shared<int>(0);
        m_addresses = addressesOf(host.toUtf8(), port, true);
        m_next = 0;
        if (!m_addresses.empty())
            return connectNext();
        // A name goes to the resolver in its ASCII form, as Qt's sockets give it.
        lookUp(QUrl::toAce(host), port,
               [this, attempt = std::weak_ptr<int>(m_attempt)](std::vector<Address> addresses) {
                   if (attempt.expired())
                       return;
                   m_addresses = std::move(addresses);
                   if (m_addresses.empty())
                       return fail(HostNotFound, QCoreApplication::translate("QAbstractSocket", "Host not found"));
                   connectNext();
               });
    }
    void close() override { stop(); }
    State state() const override { return m_state; }
    void write(const QByteArray& bytes) override
    {
        if (m_state == Connected)
            m_stream->write(bytes);
    }

private:
    /// Tries the next address; the last one's failure is reported from the event loop.
    void connectNext()
    {
        m_state = Connecting;
        int error = ECONNREFUSED;
        while (m_next < attemptsPerAddress * m_addresses.size()) {
            const Address& address = m_addresses[m_next++ / attemptsPerAddress];
            const int socket = ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (socket < 0) {
                error = errno;
                continue;
            }
            // Urgent bytes stay in the stream, where Qt's sockets left them.
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_OOBINLINE, &yes, sizeof yes);
            if (::connect(socket, reinterpret_cast<const sockaddr*>(&address.address), address.size) == 0 ||
                errno == EINPROGRESS) {
                m_connecting = socket;
                m_waiter = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write);
                QObject::connect(m_waiter, &QSocketNotifier::activated, m_waiter, [this] { connectionDone(); });
                m_timer.start();
                return;
            }
            error = errno;
            ::close(socket);
        }
        const Failure failure = connectFailure(error);
        later(m_attempt, [this, failure] { fail(failure.code, failure.text); });
    }

    void connectionDone()
    {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(m_connecting, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = errno;
        const int socket = std::exchange(m_connecting, -1);
        drop(m_waiter);
        m_timer.stop();
        if (error != 0) {
            ::close(socket);
            return connectNext();
        }
        m_state = Connected;
        m_stream = std::make_unique<Stream>(
            socket, [this](const QByteArray& bytes) { received(bytes); }, [this] { peerClosed(); });
        // The first bytes wait for the connection's own news.
        m_stream->setReading(false);
        later(m_attempt, [this, attempt = std::weak_ptr<int>(m_attempt)] {
            call(onConnected);
            if (!attempt.expired() && m_stream)
                m_stream->setReading(true);
        });
    }

    void timedOut()
    {
        ::close(std::exchange(m_connecting, -1));
        drop(m_waiter);
        if (m_next < attemptsPerAddress * m_addresses.size())
            return connectNext();
        fail(TimedOut, QCoreApplication::translate("QAbstractSocket", "Connection timed out"));
    }

    void received(const QByteArray& bytes)
    {
        if (!onReceive)
            return;
        // The handler may end this port, and its handler with it.
        const std::function<void(const QByteArray&)> handler = onReceive;
        guarded([&] { handler(bytes); });
    }

    void peerClosed()
    {
        stop();
        call(onClosed);
    }

    void fail(int code, const QString& text)
    {
        stop();
        if (onError)
            guarded([&] { onError(code, text); });
    }

    /// Drops the connection, or the attempt, and what it left to the event loop.
    void stop()
    {
        m_attempt.reset();
        m_timer.stop();
        drop(m_waiter);
        if (m_connecting >= 0)
            ::close(std::exchange(m_connecting, -1));
        m_stream.reset();
        m_addresses.clear();
        m_state = Closed;
    }

    State m_state = Closed;
    std::shared_ptr<int> m_attempt;
    std::vector<Address> m_addresses;
    /// The attempt to make next, counted over the addresses' attempts.
    std::size_t m_next = 0;
    int m_connecting = -1;
    QSocketNotifier* m_waiter = nullptr;
    QTimer m_timer;
    std::unique_ptr<Stream> m_stream;
};

/// Listens on all addresses, of both protocols where the machine has them, and hands over one connection.
class SystemListener final : public TcpListener {
public:
    ~SystemListener() override { close(); }

    bool listen(quint16 port) override
    {
        if (m_socket >= 0)
            return true;
        int socket = ::socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const bool both = socket >= 0;
        if (!both)
            socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (socket < 0) {
            m_error = listenFailure(errno);
            return false;
        }
        const int yes = 1;
        const int no = 0;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_storage address{};
        socklen_t size;
        if (both) {
            ::setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
            auto& any = reinterpret_cast<sockaddr_in6&>(address);
            any.sin6_family = AF_INET6;
            any.sin6_addr = in6addr_any;
            any.sin6_port = htons(port);
            size = sizeof any;
        } else {
            auto& any = reinterpret_cast<sockaddr_in&>(address);
            any.sin_family = AF_INET;
            any.sin_addr.s_addr = htonl(INADDR_ANY);
            any.sin_port = htons(port);
            size = sizeof any;
        }
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(socket, 50) != 0) {
            m_error = listenFailure(errno);
            ::close(socket);
            return false;
        }
        m_error.clear();
        m_socket = socket;
        m_notifier = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { takeWaiting(); });
        return true;
    }
    bool isListening() const override { return m_socket >= 0; }
    QString error() const override { return m_error; }
    bool accept() override
    {
        if (m_waiting.empty())
            return false;
        const int client = m_waiting.front();
        m_waiting.pop_front();
        m_client.reset();
        stopListening();
        m_client = std::make_unique<Stream>(
            client,
            [this](const QByteArray& bytes) {
                if (onReceive)
                    guarded([&] { onReceive(bytes); });
            },
            [this] {
                m_client.reset();
                call(onClosed);
            });
        return true;
    }
    bool isConnected() const override { return m_client != nullptr; }
    void write(const QByteArray& bytes) override
    {
        if (m_client)
            m_client->write(bytes);
    }
    void close() override
    {
        m_client.reset();
        stopListening();
    }

private:
    void takeWaiting()
    {
        const std::weak_ptr<int> alive = m_alive;
        for (;;) {
            const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0 && errno == EINTR)
                continue;
            if (client < 0)
                return;
            m_waiting.push_back(client);
            call(onConnectionRequest);
            if (alive.expired() || m_socket < 0)
                return;
        }
    }

    void stopListening()
    {
        drop(m_notifier);
        if (m_socket >= 0)
            ::close(std::exchange(m_socket, -1));
        for (const int waiting : m_waiting)
            ::close(waiting);
        m_waiting.clear();
    }

    int m_socket = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::deque<int> m_waiting;
    std::unique_ptr<Stream> m_client;
    QString m_error;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace

std::unique_ptr<TcpPort> makeSystemTcpPort(std::chrono::milliseconds connectTimeout)
{
    return std::make_unique<SystemPort>(connectTimeout);
}

std::unique_ptr<TcpListener> makeSystemTcpListener()
{
    return std::make_unique<SystemListener>();
}

} // namespace quendral

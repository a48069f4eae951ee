#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace quendral {

/// A TCP connection to a device, opened by the program. Nothing waits, and the handlers never run inside a call to
/// the port.
class TcpPort {
public:
    /// The states that the stations tell apart; the numbers appear in their status lines.
    enum State {
        Closed = 0,
        Looking = 1,
        Connecting = 3,
        Connected = 7,
        /// The far end has closed; the port is not closed yet.
        PeerClosing = 8,
        Failed = 9,
    };
    /// Error numbers as the stations report them: the first two count as a lost connection.
    enum ErrorCode {
        ConnectionAborted = 10053,
        TimedOut = 10060,
        ConnectionRefused = 10061,
        HostNotFound = 11001,
        OtherError = 10000,
    };

    TcpPort() = default;
    TcpPort(const TcpPort&) = delete;
    TcpPort& operator=(const TcpPort&) = delete;
    virtual ~TcpPort() = default;

    /// Starts connecting; onConnected or onError tells how it went.
    virtual void connectTo(const QString& host, quint16 port) = 0;
    /// Drops what has not been sent.
    virtual void close() = 0;
    virtual State state() const = 0;
    /// Does nothing unless connected.
    virtual void write(const QByteArray& bytes) = 0;

    std::function<void()> onConnected;
    /// Gets the bytes as they arrive, in pieces of any size.
    std::function<void(const QByteArray&)> onReceive;
    /// The far end closed the connection.
    std::function<void()> onClosed;
    std::function<void(int code, const QString& description)> onError;
};

/// Waits for a connection on a local port and serves one at a time, as a device test does. Nothing waits, and the
/// handlers never run inside a call to it.
class TcpListener {
public:
    TcpListener() = default;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;
    virtual ~TcpListener() = default;

    /// Listens on all addresses; false, with the reason in `error()`, when the port is taken or needs privileges.
    virtual bool listen(quint16 port) = 0;
    virtual bool isListening() const = 0;
    virtual QString error() const = 0;
    /// Takes the connection that is waiting, closing the one it has; it then listens no more.
    virtual bool accept() = 0;
    virtual bool isConnected() const = 0;
    /// Does nothing unless connected.
    virtual void write(const QByteArray& bytes) = 0;
    /// Closes the connection, and stops listening.
    virtual void close() = 0;

    /// A connection is waiting to be accepted.
    std::function<void()> onConnectionRequest;
    std::function<void(const QByteArray&)> onReceive;
    /// The far end closed the connection.
    std::function<void()> onClosed;
};

/// Where TCP ports come from: the machine's sockets, or a far end in memory in tests.
class TcpPorts {
public:
    virtual ~TcpPorts() = default;
    virtual std::unique_ptr<TcpPort> make() = 0;
    /// A listener of the machine, also in tests: they reach it on 127.0.0.1.
    static std::unique_ptr<TcpListener> makeListener();

    static TcpPorts& current();
    /// Makes `ports` the current factory (null: the machine's) and returns the one it replaces.
    static TcpPorts* install(TcpPorts* ports);
};

/// Host and port of a device. ports.ini may name its address, as in `INDICATOR2=127.0.0.1:5020`; a host that it does
/// not list stands for itself, with `port`.
std::pair<QString, quint16> tcpAddress(const QString& host, const QString& port);

} // namespace quendral

#pragma once

#include "platform/base/clock.h"
#include "platform/io/ports/tcp_port.h"

#include <QByteArrayList>

#include <deque>
#include <functional>
#include <map>
#include <set>

namespace quendral {

/// TCP ports whose far end is an indicator in memory, played by a test on the test clock. It is the current factory
/// for as long as it lives. Each new port reaches the same far end, unless a far end listens at its address.
class MemoryTcpPorts final : public TcpPorts {
public:
    static constexpr Milliseconds transitTime = 5ms;

    MemoryTcpPorts();
    ~MemoryTcpPorts() override;

    std::unique_ptr<TcpPort> make() override;

    /// Whether a connection is taken; a refused one reports error 10061.
    bool listening = true;
    /// What the program wrote, one entry a write.
    QByteArrayList heard;
    /// The answers to the next writes, one each; an empty one, or none, is silence.
    QByteArrayList answers;
    /// Where the program connected to, "host:port".
    QStringList connections;
    /// When set, it hears what the program writes, in place of `heard` and `answers`; `say` answers.
    std::function<void(const QByteArray&)> farEnd;

    /// Plays the far end at "host:port": it hears what the program writes there, and `sayAt` answers.
    void listenAt(const QString& address, std::function<void(const QByteArray&)> hear);
    void sayAt(const QString& address, const QByteArray& bytes);
    void hangUpAt(const QString& address);

    void say(const QByteArray& bytes);
    /// The far end closes the connection.
    void hangUp();
    /// The connection breaks with this error.
    void fail(int code);
    bool isConnected() const;

private:
    class Port;
    /// The connection made last, to a far end that listens if there are such.
    Port* m_port = nullptr;
    std::map<QString, std::function<void(const QByteArray&)>> m_listeners;
    std::map<QString, Port*> m_connected;
    std::set<Port*> m_live;
    TcpPorts* m_replaced;
};

} // namespace quendral

#include "support/devices/memory_tcp.h"

namespace quendral {

class MemoryTcpPorts::Port final : public TcpPort {
public:
    explicit Port(MemoryTcpPorts& ends) : m_ends(ends) {}
    ~Port() override
    {
        if (m_ends.m_port == this)
            m_ends.m_port = nullptr;
    }

    void connectTo(const QString& host, quint16 port) override
    {
        m_ends.connections << host + ':' + QString::number(port);
        m_state = Connecting;
        later([this] {
            if (m_state != Connecting)
                return;
            if (!m_ends.listening) {
                m_state = Closed;
                if (onError)
                    onError(ConnectionRefused, "Connection refused");
                return;
            }
            m_state = Connected;
            m_ends.m_port = this;
            if (onConnected)
                onConnected();
        });
    }
    void close() override
    {
        m_state = Closed;
        m_events.clear();
        if (m_ends.m_port == this)
            m_ends.m_port = nullptr;
    }
    State state() const override { return m_state; }
    void write(const QByteArray& bytes) override
    {
        if (m_state != Connected)
            return;
        if (m_ends.farEnd)
            return m_ends.farEnd(bytes);
        m_ends.heard << bytes;
        if (!m_ends.answers.isEmpty()) {
            if (const QByteArray answer = m_ends.answers.takeFirst(); !answer.isEmpty())
                arrive(answer);
        }
    }

    void arrive(const QByteArray& bytes)
    {
        later([this, bytes] {
            if (m_state == Connected && onReceive)
                onReceive(bytes);
        });
    }
    void hangUp()
    {
        m_state = PeerClosing;
        later([this] {
            if (onClosed)
                onClosed();
        });
    }
    void fail(int code)
    {
        m_state = Closed;
        if (m_ends.m_port == this)
            m_ends.m_port = nullptr;
        later([this, code] {
            if (onError)
                onError(code, "Connection lost");
        });
    }

private:
    void later(std::function<void()> event)
    {
        m_events.push_back(std::move(event));
        m_deliver.startOnce(transitTime);
    }
    void deliver()
    {
        auto events = std::exchange(m_events, {});
        for (auto& event : events)
            event();
    }

    MemoryTcpPorts& m_ends;
    State m_state = Closed;
    std::deque<std::function<void()>> m_events;
    Timer m_deliver{[this] { deliver(); }};
};

MemoryTcpPorts::MemoryTcpPorts() : m_replaced(TcpPorts::install(this)) {}

MemoryTcpPorts::~MemoryTcpPorts()
{
    TcpPorts::install(m_replaced);
}

std::unique_ptr<TcpPort> MemoryTcpPorts::make()
{
    return std::make_unique<Port>(*this);
}

void MemoryTcpPorts::say(const QByteArray& bytes)
{
    if (m_port)
        m_port->arrive(bytes);
}

void MemoryTcpPorts::hangUp()
{
    if (m_port)
        m_port->hangUp();
}

void MemoryTcpPorts::fail(int code)
{
    if (m_port)
        m_port->fail(code);
}

bool MemoryTcpPorts::isConnected() const
{
    return m_port && m_port->state() == TcpPort::Connected;
}

} // namespace quendral

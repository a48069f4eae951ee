/*
 * Carries bytes between the program and a test without a network. A Port turns what a test says
 * into events that wait for the timer, while what the program writes reaches the far end at once.
 * The factory keeps plain pointers to its ports: `m_live` for those that exist, `m_connected` for
 * the latest at each address and `m_port` for the one that `say` reaches. Ports take themselves
 * out of these when they close, fail or end.
 */
#include "support/devices/memory_tcp.h"

namespace quendral {

class MemoryTcpPorts::Port final : public TcpPort {
public:
    explicit Port(MemoryTcpPorts& ends) : m_ends(&ends) { ends.m_live.insert(this); }
    ~Port() override
    {
        forget();
        if (m_ends)
            m_ends->m_live.erase(this);
    }

    /// The far end is gone: a window may close after the test's site.
    void orphan() { m_ends = nullptr; }

    void connectTo(const QString& host, quint16 port) override
    {
        m_address = host + ':' + QString::number(port);
        if (!m_ends)
            return;
        m_ends->connections << m_address;
        m_state = Connecting;
        // `listening` is read on delivery, so a test can still change it after the program has
        // asked to connect.
        later([this] {
            if (m_state != Connecting || !m_ends)
                return;
            if (!m_ends->listening) {
                m_state = Closed;
                if (onError)
                    onError(ConnectionRefused, "Connection refused");
                return;
            }
            m_state = Connected;
            m_ends->m_connected[m_address] = this;
            // Where far ends listen, a connection elsewhere is no test's business.
            if (m_ends->m_listeners.empty() || m_ends->m_listeners.contains(m_address))
                m_ends->m_port = this;
            if (onConnected)
                onConnected();
        });
    }
    void close() override
    {
        m_state = Closed;
        m_events.clear();
        forget();
    }
    State state() const override { return m_state; }
    void write(const QByteArray& bytes) override
    {
        if (m_state != Connected || !m_ends)
            return;
        // A listener at this address goes before `farEnd`, and `heard` gets the write when there
        // is neither.
        if (const auto listener = m_ends->m_listeners.find(m_address); listener != m_ends->m_listeners.end())
            return listener->second(bytes);
        if (m_ends->farEnd)
            return m_ends->farEnd(bytes);
        m_ends->heard << bytes;
        if (!m_ends->answers.isEmpty()) {
            // An empty entry is used up as well: with answers {"", "A"} the first write meets
            // silence and the second gets "A".
            if (const QByteArray answer = m_ends->answers.takeFirst(); !answer.isEmpty())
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
        // Bytes still under way are lost, since arrive() looks at the state again on delivery; the
        // error itself comes later.
        m_state = Closed;
        forget();
        later([this, code] {
            if (onError)
                onError(code, "Connection lost");
        });
    }

private:
    void forget()
    {
        if (!m_ends)
            return;
        if (m_ends->m_port == this)
            m_ends->m_port = nullptr;
        // A second port to the same address takes over the entry. When the first one then closes,
        // the entry has to stay, hence the comparison with this port.
        if (const auto end = m_ends->m_connected.find(m_address);
            end != m_ends->m_connected.end() && end->second == this)
            m_ends->m_connected.erase(end);
    }
    void later(std::function<void()> event)
    {
        m_events.push_back(std::move(event));
        m_deliver.startOnce(transitTime);
    }
    void deliver()
    {
        // Handlers may write or connect and so add events; those go into the emptied queue for a
        // later round. A close() in a handler can't remove the rest of this round, which is why
        // connecting and receiving check the state.
        auto events = std::exchange(m_events, {});
        for (auto& event : events)
            event();
    }

    MemoryTcpPorts* m_ends;
    QString m_address;
    State m_state = Closed;
    std::deque<std::function<void()>> m_events;
    Timer m_deliver{[this] { deliver(); }};
};

MemoryTcpPorts::MemoryTcpPorts() : m_replaced(TcpPorts::install(this)) {}

MemoryTcpPorts::~MemoryTcpPorts()
{
    // orphan() leaves `m_live` as it is, so the loop stays valid, and a port that ends later no
    // longer touches this object.
    for (Port* port : m_live)
        port->orphan();
    TcpPorts::install(m_replaced);
}

std::unique_ptr<TcpPort> MemoryTcpPorts::make()
{
    return std::make_unique<Port>(*this);
}

void MemoryTcpPorts::listenAt(const QString& address, std::function<void(const QByteArray&)> hear)
{
    m_listeners[address] = std::move(hear);
}

void MemoryTcpPorts::sayAt(const QString& address, const QByteArray& bytes)
{
    // With no connection at this address the bytes are dropped, not kept for a later one.
    if (const auto end = m_connected.find(address); end != m_connected.end())
        end->second->arrive(bytes);
}

void MemoryTcpPorts::hangUpAt(const QString& address)
{
    if (const auto end = m_connected.find(address); end != m_connected.end())
        end->second->hangUp();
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

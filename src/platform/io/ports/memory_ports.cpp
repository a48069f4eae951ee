/*
 * Joins two ports in memory by a shared cable, so that what one end writes reaches the other after
 * transitTime on the current clock. make() gives the near end and plugIn() the far one, and
 * whichever asks first creates the cable. A cable has one slot for each side, and an end is open
 * while it stands in its slot. Unplugging empties the near slot and tells its user of the loss.
 */
#include "platform/io/ports/memory_ports.h"

#include <list>

namespace quendral {
namespace {

enum Side { Near, Far };

} // namespace

struct MemoryPorts::Cable {
    QString name;
    bool pluggedIn = false;
    /// The ends that are open, by Side.
    std::array<End*, 2> ends{};
};

class MemoryPorts::End final : public BytePort {
public:
    End(std::shared_ptr<Cable> cable, Side side, const LineSettings& settings)
        : settings(settings), m_cable(std::move(cable)), m_side(side)
    {
    }
    ~End() override { close(); }

    void open() override
    {
        if (isOpen())
            return;
        // Checked at opening only, so a port may be made before its name is plugged in.
        if (!m_cable->pluggedIn)
            throw PortError(m_cable->name, "poort bestaat niet");
        // One that was opened without a holder stands for another program's.
        if (const End* other = m_cable->ends[m_side]; other && !other->holder.isEmpty())
            throw PortError::heldBy(m_cable->name, other->holder);
        if (m_cable->ends[m_side])
            throw PortError(m_cable->name, "poort is in gebruik");
        m_cable->ends[m_side] = this;
    }

    void close() override
    {
        // An end that was refused at opening must not empty the slot of the one that holds it.
        if (isOpen())
            m_cable->ends[m_side] = nullptr;
        // arrive() takes the front unchecked, so this relies on a destroyed alarm never firing.
        m_inTransit.clear();
    }

    bool isOpen() const override { return m_cable->ends[m_side] == this; }
    bool isSending() const override { return !m_inTransit.empty(); }

    void write(const QByteArray& bytes) override
    {
        if (isOpen())
            m_inTransit.push_back({bytes, Clock::current().wakeAfter(transitTime, [this] { arrive(); })});
    }

    void lose()
    {
        // Closed first, so that whoever hears of the loss finds the port closed already.
        close();
        reportLost(PortError(m_cable->name, "verbinding verbroken"));
    }

    const LineSettings settings;

private:
    struct Transit {
        QByteArray bytes;
        std::unique_ptr<Clock::Alarm> arrival;
    };

    void arrive()
    {
        // With equal delays the front is the write that is due: writes at 0 and 2 ms arrive at 5
        // and 7. It leaves the list before delivery, so that isSending() no longer counts it.
        // Without an open end opposite, the bytes are lost.
        const QByteArray bytes = m_inTransit.front().bytes;
        m_inTransit.pop_front();
        if (const End* other = m_cable->ends[m_side == Near ? Far : Near])
            other->deliver(bytes);
    }

    std::shared_ptr<Cable> m_cable;
    Side m_side;
    std::list<Transit> m_inTransit;
};

MemoryPorts::MemoryPorts() : m_replaced(install(this)) {}

MemoryPorts::~MemoryPorts()
{
    install(m_replaced);
}

std::shared_ptr<MemoryPorts::Cable> MemoryPorts::cable(const QString& name)
{
    auto& cable = m_cables[name];
    if (!cable)
        cable = std::make_shared<Cable>(Cable{name});
    return cable;
}

std::unique_ptr<BytePort> MemoryPorts::make(const QString& name, const LineSettings& settings)
{
    return std::make_unique<End>(cable(name), Near, settings);
}

BytePort& MemoryPorts::plugIn(const QString& name)
{
    // Must precede open(), which refuses an unplugged cable for the far end too.
    cable(name)->pluggedIn = true;
    auto& farEnd = m_farEnds[name];
    if (!farEnd)
        farEnd = std::make_unique<End>(cable(name), Far, LineSettings());
    farEnd->open();
    return *farEnd;
}

void MemoryPorts::unplug(const QString& name)
{
    // Cleared before the loss is reported, so that a user who reopens at once is refused.
    cable(name)->pluggedIn = false;
    if (End* user = cable(name)->ends[Near])
        user->lose();
}

std::optional<LineSettings> MemoryPorts::openedWith(const QString& name) const
{
    const auto found = m_cables.find(name);
    if (found == m_cables.end() || !found->second->ends[Near])
        return {};
    return found->second->ends[Near]->settings;
}

} // namespace quendral

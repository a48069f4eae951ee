#pragma once

#include "platform/base/clock.h"
#include "platform/io/ports/byte_port.h"

#include <map>

namespace quendral {

/// Ports that lead to a far end in memory, where a test or a simulated device sits. It is the current factory for as
/// long as it lives. Bytes travel on the current clock.
class MemoryPorts final : public PortFactory {
public:
    /// How long a write takes to reach the other end.
    static constexpr Milliseconds transitTime = 5ms;

    MemoryPorts();
    ~MemoryPorts() override;

    /// Opening the port raises PortError unless it is plugged in and free.
    std::unique_ptr<BytePort> make(const QString& name, const LineSettings& settings) override;

    /// Plugs a port in, anew or again, and gives the device's end of it, which lives as long as this object.
    BytePort& plugIn(const QString& name);
    /// Whoever has the port open loses it.
    void unplug(const QString& name);

    /// The settings of whoever has the port open now.
    std::optional<LineSettings> openedWith(const QString& name) const;

private:
    class End;
    struct Cable;

    std::shared_ptr<Cable> cable(const QString& name);

    PortFactory* m_replaced;
    std::map<QString, std::shared_ptr<Cable>> m_cables;
    std::map<QString, std::unique_ptr<End>> m_farEnds;
};

} // namespace quendral

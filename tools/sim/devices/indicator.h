#pragma once

#include "lib/settings/device_tables.h"
#include "sim/devices/device.h"
#include "sim/devices/scale.h"

namespace quendral::sim {

/// A weighing indicator with its bridge.
class Indicator : public Device {
public:
    using Device::Device;

    Scale scale;
};

/// An indicator that sends its weight unasked: Korvalen, Vanst, or the Orbisant of an AE 44, which waits for "SX".
class StreamIndicator final : public Indicator {
public:
    StreamIndicator(BytePort& port, IndicatorProtocol protocol);

private:
    void receive(const QByteArray& bytes) override;
    QByteArray frame() const;

    const IndicatorProtocol m_protocol;
    QByteArray m_heard;
    Timer m_stream{[this] { send(frame()); }};
};

/// The indicator record that new dossiers get, read from the shipped data: the simulator is wired as it says.
Aanduid standardWiring();

/// Connects an indicator that speaks a serial protocol. A stream has no use for `slave` and `wiring`.
Indicator& addIndicator(Bus& bus, IndicatorProtocol protocol, int slave, const Aanduid& wiring);

} // namespace quendral::sim

#pragma once

#include "platform/base/clock.h"
#include "sim/devices/modbus_indicator.h"

namespace quendral::sim {

/// The loading controller of a tank-loading site, answering on the slave address of the indicator of its bridge. It
/// takes an order in registers 40010 to 40015 (water and product setpoints, afterflows, tanks), and doses into the
/// vehicle on the bridge once coil 21 (water) or 22 (product) is set: its step in 40003 goes to 10, then to 60 with
/// the tare in 40007, and to 100 when both setpoints are back at 0, with what was filled in 40005 and 40006. A
/// component that was not started when the other one is in sends it back to step 0, where it waits for that start.
/// Setting coils 19 and 20 stops what it was doing.
class LoadingController {
public:
    explicit LoadingController(ModbusIndicator& indicator);

    /// What flows into the vehicle each second.
    Decimal flow = 2000;
    /// Below this the bridge is taken to be empty, and a start is refused with error 3.
    Decimal emptyBelow = 200;

private:
    void tick();
    void stop();
    int value(int number) const;
    void set(int number, qint64 value);
    /// Doses one component: false once its setpoint is back at 0.
    bool dose(int wanted, int filled, int start);

    ModbusIndicator& m_indicator;
    Timer m_timer;
};

} // namespace quendral::sim

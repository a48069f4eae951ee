#pragma once

#include "editions/kalmuren/loading_controller.h"

#include <array>
#include <functional>

namespace quendral::kalmuren {

/// What the panel of a bridge shows (its number is what the status line shows).
enum class TankState {
    Initialising = -1, ///< from the opening; a bridge whose indicator is not in use stays here
    Idle = 0,
    Starting = 1, ///< an order was sent, its setpoints are not read back yet
    Stopping = 2, ///< the controller is being cleared
    Foreign = 5,  ///< a cycle or setpoints that this workstation did not order
    Running = 10,
};

/// The order of a bridge, as long as the tank status is open.
struct TankOrder {
    LoadOrder order;
    int waterFilled = 0;
    int productFilled = 0;
    Decimal tare; ///< 0 until the controller reported it
    bool active = false;
    bool ended = false;
};

/// What `TankStatus::setOrder` says.
enum class OrderStart { Sent = 0, Stopping = -1, Refused = -99 };

/// Watches the loading controllers of weighbridges 1 to 3 and is the one that sends them commands. It sees a
/// controller only through the hub's mirror of its registers, which its polls keep up to date. No widgets: its window
/// shows it, and the loading screen hands it its orders.
class TankStatus {
public:
    static constexpr int bridges = 3;

    /// Queues the first poll of every bridge.
    TankStatus();
    ~TankStatus();

    /// The tank status that is open on this workstation; null when there is none.
    static TankStatus* kalmuren_tanks_form();

    /// One tick of the one-second timer.
    void tick();

    /// Sends the order when the bridge is idle.
    OrderStart set_opdracht(int bridge, const LoadOrder& order);
    /// Ends the order of the bridge, whatever became of it, and clears the controller.
    void opdracht_clear(int bridge);
    /// Clears a cycle that another workstation started; the order stays as it is.
    void opdracht_reset(int bridge);
    void startProduct(int bridge);
    void startWater(int bridge);
    /// Ends the order of bridge 1 by hand, as if its controller had filled and weighed this.
    void endByHand(int waterFilled, int productFilled, Decimal tare);

    TankState state(int bridge) const { return at(bridge).state; }
    const TankOrder& tOpdrachten(int bridge) const { return at(bridge).order; }
    const ControllerReading& reading(int bridge) const { return at(bridge).reading; }
    /// The text of the controller's error, while an order is active.
    const QString& errorText(int bridge) const { return at(bridge).errorText; }
    bool anyActive() const;

    bool mayOrder(int bridge) const { return state(bridge) == TankState::Idle; }
    bool mayEnd(int bridge) const { return state(bridge) == TankState::Running; }
    bool mayReset(int bridge) const { return at(bridge).resettable; }
    bool mayStartProduct(int bridge) const;
    bool mayStartWater(int bridge) const;

    /// Told whenever the state of a bridge was shown anew, and at every tick.
    std::function<void(int bridge)> changed;

private:
    struct Bridge {
        TankState state = TankState::Initialising;
        int lastStep = -1;
        ControllerReading reading;
        TankOrder order;
        QString errorText;
        bool resettable = false;
        bool startsProduct = true;
        bool startsWater = true;
    };

    Bridge& at(int bridge) { return m_bridges.at(size_t(bridge - 1)); }
    const Bridge& at(int bridge) const { return m_bridges.at(size_t(bridge - 1)); }
    void tick(int bridge);
    void followActiveOrder(int bridge);
    void show(int bridge, TankState state);

    std::array<Bridge, bridges> m_bridges;
};

} // namespace quendral::kalmuren

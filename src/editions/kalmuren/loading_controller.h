#pragma once

#include "platform/base/decimal.h"

#include <QString>

#include <optional>

namespace quendral::kalmuren {

/// The loading controller behind the indicator of weighbridge 1 to 3, reached on the indicator's slave address.
/// Only the tank status talks to it; these are its registers, coils and command sequences.
namespace reg {
constexpr int step = 40003;          ///< 0: no cycle; from 60 the tare is in; 100 or 1100: ended
constexpr int error = 40004;         ///< the controller's error code, 0 for none
constexpr int waterFilled = 40005;   ///< kg
constexpr int productFilled = 40006; ///< kg
constexpr int tare = 40007;          ///< in indicator counts
constexpr int waterWanted = 40010;   ///< the water setpoint, kg; back to 0 once the water is done
constexpr int productWanted = 40011; ///< the product setpoint, kg
constexpr int waterAfterflow = 40012;
constexpr int productAfterflow = 40013;
constexpr int waterTank = 40014;
constexpr int productTank = 40015;
} // namespace reg

namespace coil {
constexpr int clearA = 19; ///< pulsed with `clearB` to clear the controller; both left set to acknowledge an end
constexpr int clearB = 20;
constexpr int startWater = 21;
constexpr int startProduct = 22;
} // namespace coil

/// The largest value that a register holds.
constexpr int registerMaximum = 65535;
/// The step from which the tare is in, and the two that end a cycle.
constexpr int tareStep = 60;
bool endsCycle(int step);

/// What the hub's mirror last read of a controller.
struct ControllerReading {
    int step = 0;
    int error = 0;
    int waterFilled = 0;
    int productFilled = 0;
    Decimal tare; ///< kg
    int waterWanted = 0;
    int productWanted = 0;
    int waterTank = 0;
    int productTank = 0;
};

/// One loading order: a product from a tank, water, or both.
struct LoadOrder {
    int productTank = 0; ///< 0 for none
    int productKg = 0;
    int waterTank = 0;
    int waterKg = 0;
};

/// The text of a controller's error code; empty for 0 and for codes that it does not have.
QString controllerErrorText(int code);

/// The name of the first order value that no register can hold, translated; empty when all fit.
QString valueTooLarge(const LoadOrder& order);

/// The six values that start an order: setpoints, afterflows and tanks.
QList<qint64> orderValues(const LoadOrder& order);

ControllerReading readController(int bridge);

// The command sequences, queued in the hub in this order.

void pollController(int bridge, int registers = 13);
void sendOrder(int bridge, const LoadOrder& order);
/// Clears an order, or a cycle that another workstation started.
void sendClear(int bridge);
void sendEndAcknowledged(int bridge);
void startProduct(int bridge);
void startWater(int bridge);

} // namespace quendral::kalmuren

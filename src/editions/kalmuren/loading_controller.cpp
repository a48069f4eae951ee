/*
 * Turns loading orders into register and coil commands for a weighbridge's controller, and its
 * registers back into a reading. Commands are queued in the hub, while readings come from the
 * values the hub holds, so a poll has to go out before a reading can show anything new. An order
 * is built as six values in register order, which both the range check and the sending use.
 */
#include "editions/kalmuren/loading_controller.h"

#include "devices/frames/indicator_frames.h"
#include "devices/hubs/gse.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/kalmuren_tank.h"

namespace quendral::kalmuren {
namespace {

/// Every command may go through the weighing network's server; none takes the line for itself.
void queue(const QByteArray& command)
{
    gse.setcommand(command, {.exclusive = false, .serverSupport = true});
}

int registerOf(int bridge, int number)
{
    return gse.register_value(bridge, number, "Int16").integer();
}

// Sets both coils, then resets them unless they must stay set.
void pulseClearCoils(int bridge, bool leaveSet)
{
    const CodeFunc frames(bridge);
    queue(frames.SCL(coil::clearA));
    queue(frames.SCL(coil::clearB));
    if (!leaveSet) {
        queue(frames.DCL(coil::clearA));
        queue(frames.DCL(coil::clearB));
    }
}

} // namespace

bool endsCycle(int step)
{
    return step == 100 || step == 1100;
}

// Unknown codes also give an empty text, so test the code itself to learn whether there is an
// error.
QString controllerErrorText(int code)
{
    switch (code) {
    case 1: return translated("Setpoint > Max gewicht");
    case 2: return translated("Setpoint <= 0 kg");
    case 3: return translated("Gewicht < nulgewicht (geen vrachtwagen op weegbrug)");
    case 4: return translated("Naval > setpoint");
    case 5: return translated("Bruto gewicht + setpoint > max gewicht");
    case 10: return translated("Silo niet correct (silo nr bestaat niet in de database)");
    default: return {};
    }
}

// The order follows the registers from waterWanted (40010) to productTank (40015). Without water
// kg, the water afterflow and tank go out as 0 too. Tank 7 is looked up as "000007"; a tank not
// found gives afterflow 0.
QList<qint64> orderValues(const LoadOrder& order)
{
    const bool water = order.waterKg != 0;
    qint64 productAfterflow = 0;
    if (order.productTank != 0) {
        if (const auto tank = find(Kalmuren_tank::code, QString::number(order.productTank).rightJustified(6, '0')))
            productAfterflow = tank->qt_naval.rounded().toInt64();
    }
    return {water ? order.waterKg : 0,
            order.productKg,
            water ? sysvar.kalmuren_tank_water_naval.rounded().toInt64() : 0,
            productAfterflow,
            water ? order.waterTank : 0,
            order.productTank};
}

QString valueTooLarge(const LoadOrder& order)
{
    const QList<qint64> values = orderValues(order);
    // Must stay in step with the order of orderValues.
    static const std::array names{"Water", "Produkt", "Naval water", "Naval produkt", "Tank water", "Tank"};
    for (qsizetype at = 0; at < values.size(); ++at) {
        // 65535 still fits; 65536 and negatives are refused. sendOrder does not check this itself.
        if (values[at] < 0 || values[at] > registerMaximum)
            return translated(names.at(size_t(at)));
    }
    return {};
}

ControllerReading readController(int bridge)
{
    // The tare arrives in counts: 1500 at a scale of 10 becomes 15000 kg.
    return {.step = registerOf(bridge, reg::step),
            .error = registerOf(bridge, reg::error),
            .waterFilled = registerOf(bridge, reg::waterFilled),
            .productFilled = registerOf(bridge, reg::productFilled),
            .tare = Decimal(registerOf(bridge, reg::tare)) * tSlave[bridge].Regs.ad_schaal,
            .waterWanted = registerOf(bridge, reg::waterWanted),
            .productWanted = registerOf(bridge, reg::productWanted),
            .waterTank = registerOf(bridge, reg::waterTank),
            .productTank = registerOf(bridge, reg::productTank)};
}

void pollController(int bridge, int registers)
{
    queue(CodeFunc(bridge).RRS(reg::step, registers));
}

void sendOrder(int bridge, const LoadOrder& order)
{
    // Clearing comes first, since its zeros also cover the setpoint registers and would wipe the
    // order.
    sendClear(bridge);
    queue(CodeFunc(bridge).SRS(reg::waterWanted, orderValues(order)));
}

void sendClear(int bridge)
{
    // Fourteen zeros from 40003 run through 40016, past the product tank.
    queue(CodeFunc(bridge).SRS(reg::step, QList<qint64>(14, 0)));
    pulseClearCoils(bridge, false);
}

void sendEndAcknowledged(int bridge)
{
    // Twelve zeros end at 40014, so the product tank in 40015 is not overwritten.
    queue(CodeFunc(bridge).SRS(reg::step, QList<qint64>(12, 0)));
    pulseClearCoils(bridge, true);
}

void startProduct(int bridge)
{
    queue(CodeFunc(bridge).SCL(coil::startProduct));
}

void startWater(int bridge)
{
    queue(CodeFunc(bridge).SCL(coil::startWater));
}

} // namespace quendral::kalmuren

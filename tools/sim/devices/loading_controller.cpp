/*
 * Simulates a loading controller on top of a Modbus indicator: the state of an order lives in the
 * indicator's coils and registers, where the master writes what it wants and reads the progress. A
 * timer calls tick every half second, which reads the step register, does that step and writes the
 * next one. A hook on the incoming requests drops the start coils as soon as a stop arrives.
 */
#include "sim/devices/loading_controller.h"

namespace quendral::sim {
namespace {

constexpr int step = 40003;
constexpr int error = 40004;
constexpr int waterFilled = 40005;
constexpr int productFilled = 40006;
constexpr int tare = 40007;
constexpr int waterWanted = 40010;
constexpr int productWanted = 40011;
constexpr int stopCoil = 19;
constexpr int waterStart = 21;
constexpr int productStart = 22;
constexpr auto tickTime = 500ms;

} // namespace

LoadingController::LoadingController(ModbusIndicator& indicator) : m_indicator(indicator), m_timer([this] { tick(); })
{
    // The indicator holds a single hook, so the one that was already there is kept and called
    // first.
    auto before = std::exchange(indicator.onRequest, {});
    indicator.onRequest = [this, before](const modbus::Message& request) {
        if (before)
            before(request);
        const int coil = request.address() - m_indicator.wiring.ad_firstcoil + 1;
        if (request.function == modbus::Function::WriteCoils && coil == stopCoil &&
            request.data.mid(5).startsWith('\1'))
            stop();
    };
    m_timer.start(tickTime);
}

int LoadingController::value(int number) const
{
    const QByteArray bytes = m_indicator.registers(number, 1);
    return bytes.size() == 2 ? (quint8(bytes[0]) << 8) | quint8(bytes[1]) : 0;
}

void LoadingController::set(int number, qint64 value)
{
    m_indicator.setRegisters(number, modbus::bigEndian(value, 2));
}

void LoadingController::stop()
{
    m_indicator.setCoil(waterStart, false);
    m_indicator.setCoil(productStart, false);
}

void LoadingController::tick()
{
    const bool waterAsked = m_indicator.coil(waterStart) && value(waterWanted) > 0;
    const bool productAsked = m_indicator.coil(productStart) && value(productWanted) > 0;
    switch (value(step)) {
    case 0:
        if (!waterAsked && !productAsked)
            return;
        // This looks at the true load, which zeroing the scale does not change. A refusal also
        // drops the start coils, so a new start has to be given.
        if (m_indicator.scale.load() < emptyBelow) {
            set(error, 3);
            stop();
            return;
        }
        set(error, 0);
        set(step, 10);
        return;
    case 10: {
        const Decimal scale = m_indicator.wiring.ad_schaal.isZero() ? Decimal(1) : m_indicator.wiring.ad_schaal;
        set(tare, (m_indicator.scale.load() / scale).rounded().toInt64());
        set(step, 60);
        return;
    }
    case 60: {
        // Both components are dosed before the test below, so they flow in the same tick and
        // neither holds up the other.
        const bool water = waterAsked && dose(waterWanted, waterFilled, waterStart);
        const bool product = productAsked && dose(productWanted, productFilled, productStart);
        if (water || product)
            return;
        // What is left waits for its own start, which the operator may only give at step 0.
        if (value(waterWanted) > 0 || value(productWanted) > 0) {
            set(step, 0);
            return;
        }
        set(step, 100);
        stop();
        return;
    }
    // After step 100 a tick does nothing more until the step register is written from outside.
    default: return;
    }
}

bool LoadingController::dose(int wanted, int filled, int start)
{
    // With a flow of 2000 a tick is worth 1000, so a setpoint of 2500 goes in as 1000, 1000 and
    // 500; the last portion equals what is left and ends the dose.
    const Decimal portion = flow * tickTime.count() / 1000;
    const int left = value(wanted) - value(filled);
    const int now = std::min(left, int(portion.rounded().toInt64()));
    m_indicator.scale.driveOn(m_indicator.scale.load() + now);
    set(filled, value(filled) + now);
    if (now < left)
        return true;
    set(wanted, 0);
    m_indicator.setCoil(start, false);
    return false;
}

} // namespace quendral::sim

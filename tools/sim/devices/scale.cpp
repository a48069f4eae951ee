/*
 * Shows a new load as a swing that dies out, in steps of 20 kg.
 */
#include "sim/devices/scale.h"

#include <cmath>

namespace quendral::sim {

void Scale::driveOn(Decimal kg)
{
    // Worked out before the load changes, so that the swing starts near the old reading.
    m_swing = reading() + m_zero - kg;
    m_load = kg;
    m_settlesAt = Clock::current().monotonic() + settleTime;
}

Decimal Scale::reading() const
{
    constexpr int division = 20;
    Decimal kg = m_load - m_zero;
    if (timeToSettle() > 0ms && settleTime > 0ms) {
        const double left = double(timeToSettle().count()) / double(settleTime.count());
        // When 15000 kg drives onto an empty bridge, this shows 13120 halfway through the settling
        // time.
        const double away = m_swing.toDouble() * std::pow(left, 3) + 4 * division * left * std::sin(12 * left);
        kg += std::lround(away / division) * division;
    }
    if (restless)
        kg += (Clock::current().monotonic() / 70ms % 3 - 1) * division;
    return kg;
}

} // namespace quendral::sim

#pragma once

#include "platform/base/clock.h"
#include "platform/base/decimal.h"

namespace quendral::sim {

/// A weighbridge: after each change of load its reading swings for a while before it settles.
class Scale {
public:
    Milliseconds settleTime = 2s;
    Decimal capacity = 60000;
    /// Wind, or a driver who walks about: it does not settle.
    bool restless = false;

    void driveOn(Decimal kg);
    void driveOff() { driveOn(0); }
    /// Takes the present load for zero.
    void zero() { m_zero = m_load; }

    /// What really stands on it.
    Decimal load() const { return m_load; }
    /// What it shows.
    Decimal reading() const;
    bool isStable() const { return !restless && timeToSettle() <= 0ms; }
    bool isOverloaded() const { return m_load > capacity; }

private:
    Milliseconds timeToSettle() const { return m_settlesAt - Clock::current().monotonic(); }

    Decimal m_load;
    Decimal m_swing;
    Decimal m_zero;
    Milliseconds m_settlesAt{};
};

} // namespace quendral::sim

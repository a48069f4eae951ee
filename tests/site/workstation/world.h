#pragma once

#include "site/simulation/event.h"
#include "site/simulation/plan.h"
#include "support/base/test_clock.h"

namespace quendral::site {

/// What the parts of a workstation's surroundings share: the plan, chance, the calendar, and the line to the ledger.
///
/// The trucks come in shifts that are spread over a year, and the time between two is skipped. Each shift starts just
/// before midnight, New Year or a change of the clocks, which so pass with trucks on the bridges.
class World {
public:
    explicit World(const Briefing& briefing);

    /// Lets time pass.
    void advance(Milliseconds span);
    /// Skips to the shift that this truck belongs to, when that is still ahead.
    void awaitShiftOf(int truck);
    void tell(Event::Kind kind, int number = 0, const QString& text = {}) const;

    const Briefing briefing;
    const Plan& plan = briefing.plan;
    Dice dice{plan.seed, briefing.workstation, briefing.life, plan.trucks};
    TestClock clock;
    /// Tells what has happened since the last step, or a kill would hide a ticket or a barrier from the ledger.
    std::function<void()> beforeKill = [] {};

private:
    /// In winter time, which never jumps.
    DateTime steadyTime() const;
    void setWallClock();

    std::vector<DateTime> m_shifts;
    /// The steady time at which the monotonic clock would have read 0.
    DateTime m_origin;
};

/// A moment on the monotonic clock; one that was never set has passed.
class Moment {
public:
    void setIn(Milliseconds span) { m_at = Clock::current().monotonic() + span; }
    bool hasPassed() const { return Clock::current().monotonic() >= m_at; }

private:
    Milliseconds m_at{};
};

} // namespace quendral::site

/*
 * Keeps the simulated calendar and writes events to standard output. The wall clock is derived:
 * the origin plus the monotonic clock, plus an hour in summer. `advance` moves the monotonic
 * clock, while `awaitShiftOf` moves only the origin, so that a skip of months lets no `Moment`
 * expire.
 */
#include "site/workstation/world.h"

#include <unistd.h>

namespace quendral::site {
namespace {

const DateTime yearStarts(Date(2026, 1, 1));
// In winter time, so this end of summer is 3:00 on the summer clock.
const DateTime summerStarts(Date(2026, 3, 29), 2), summerEnds(Date(2026, 10, 25), 2);
const DateTime yearEnds(Date(2027, 1, 1));

constexpr auto runUp = 40s;
constexpr auto restartTakes = 3min;
constexpr int trucksPerShift = 100;

std::chrono::hours summerTimeAt(DateTime steady)
{
    return steady >= summerStarts && steady < summerEnds ? 1h : 0h;
}

std::vector<DateTime> shiftsFor(int trucks)
{
    std::set<DateTime> changes{summerStarts, summerEnds, yearEnds};
    // 250 trucks give 2 nights, beside the three fixed changes; below 100 there are none, and the
    // division by `nights` is not reached.
    const int nights = std::min(trucks / trucksPerShift, 364);
    for (int night = 0; night < nights; ++night) {
        const DateTime midnight(yearStarts.date() + 1 + night * 364 / nights);
        changes.insert(midnight - summerTimeAt(midnight));
    }
    std::vector<DateTime> shifts;
    for (const DateTime change : changes)
        shifts.push_back(change - runUp);
    return shifts;
}

} // namespace

World::World(const Briefing& briefing)
    : briefing(briefing),
      m_shifts(shiftsFor(plan.trucks)),
      m_origin(yearStarts + std::chrono::seconds(briefing.secondOfYear) + restartTakes)
{
    setWallClock();
}

void World::advance(Milliseconds span)
{
    clock.advance(span);
    setWallClock();
}

void World::awaitShiftOf(int truck)
{
    // With 250 trucks and 5 shifts, truck 120 gets shift 2. Trucks past the plan's count stay in
    // the last shift.
    const DateTime start = m_shifts.at(std::min(truck, plan.trucks - 1) * m_shifts.size() / plan.trucks);
    // A shift that has already begun adds 0, so time never runs back.
    m_origin = m_origin + std::max(start - steadyTime(), 0s);
    setWallClock();
}

DateTime World::steadyTime() const
{
    return m_origin + std::chrono::floor<std::chrono::seconds>(clock.monotonic());
}

void World::setWallClock()
{
    const DateTime steady = steadyTime();
    clock.setNow(steady + summerTimeAt(steady));
}

void World::tell(Event::Kind kind, int number, const QString& text) const
{
    const QByteArray line = Event{kind, number, text, int((steadyTime() - yearStarts).count()), clock.today()}.toLine();
    if (write(STDOUT_FILENO, line.data(), line.size()) != line.size())
        _exit(1);
}

} // namespace quendral::site

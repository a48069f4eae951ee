/*
 * Hands out trucks for the bridges: first one that waits on site and is ready, otherwise a new
 * one, for which the calendar may skip ahead.
 */
#include "site/workstation/yard.h"

namespace quendral::site {
namespace {

/// Longer than the interval in which a badge is refused.
constexpr Milliseconds loadingTakes = 130s;

} // namespace

Yard::Yard(World& world) : m_world(world)
{
    for (const auto& [number, passages] : world.briefing.onSite)
        m_waiting.emplace_back(Moment(), Crossing{{world.plan, world.briefing.workstation, number}, passages, true});
}

std::optional<Crossing> Yard::next()
{
    // The front is enough to look at, since each truck joins at the back with the same delay.
    if (!m_waiting.empty() && m_waiting.front().first.hasPassed()) {
        const Crossing crossing = m_waiting.front().second;
        m_waiting.pop_front();
        return crossing;
    }
    if (!hasMoreToCome())
        return {};
    m_world.awaitShiftOf(m_nextTruck);
    return Crossing{{m_world.plan, m_world.briefing.workstation, m_nextTruck++}};
}

void Yard::takeBack(const Crossing& made)
{
    if (made.truck.isLast(made.passage))
        ++m_gone;
    else
        m_waiting.emplace_back(Moment(), Crossing{made.truck, made.passage + 1}).first.setIn(loadingTakes);
}

bool Yard::hasMoreToCome() const
{
    // A life with a kill still ahead gets trucks beyond the plan's count, so the yard does not run
    // empty before it.
    return m_nextTruck < m_world.plan.trucks || m_world.briefing.life < m_world.plan.kills;
}

} // namespace quendral::site

#include "site/workstation/bridge.h"

#include "site/workstation/office.h"

namespace quendral::site {
namespace {

constexpr int barrierAhead = 2;
/// A driver gives up when the lane has done nothing for so long. On a dead line a barrier's command can wait for the
/// retries of all four lanes, some 22 s, and would open for the next truck if this one were gone by then.
constexpr Milliseconds longestStandstill = 30s;
constexpr Milliseconds longestStay = 15min;
/// The next truck drives on once the bridge's light shows it empty, which a station on a dead line cannot show.
constexpr Milliseconds longestWaitForEmpty = 2min;

} // namespace

Bridge::Bridge(World& world, Yard& yard, TestSite& site, int lane)
    : m_world(world), m_yard(yard), m_site(site), m_lane(lane)
{
    m_indicator.barrierTime = 2s;
}

void Bridge::step()
{
    m_operator.closeIdleScreen();
    watchBarrier();
    if (!m_pause.hasPassed())
        return;
    switch (m_state) {
    case State::Free: return admitNext();
    case State::AtGate: return driveOn();
    case State::DrivingOn: return askToBeWeighed();
    case State::AwaitingBarrier: return awaitBarrier();
    case State::AtOffice: return askAtOffice();
    }
}

void Bridge::watchBarrier()
{
    if (m_state > State::AtGate && m_indicator.barrierIsOpen(barrierAhead))
        leave(Event::Kind::Released);
}

void Bridge::admitNext()
{
    if (m_indicator.barrierIsOpen(barrierAhead) || (!gse[m_lane].Bridge.isEmpty() && !m_leftAt.hasPassed()))
        return;
    if (!(m_crossing = m_yard.next()))
        return;
    bePatient();
    go(State::AtGate);
}

void Bridge::driveOn()
{
    if (m_crossing->passage == 0)
        registerAtGate(m_crossing->truck);
    m_indicator.scale.settleTime = m_world.dice.between(500ms, 2500ms);
    m_indicator.scale.driveOn(m_crossing->truck.weightAt(m_crossing->passage));
    m_world.tell(Event::Kind::Arrived, m_crossing->truck.number, QString::number(m_lane));
    // Often before the bridge has settled.
    go(m_crossing->isInDoubt ? State::AtOffice : State::DrivingOn, m_world.dice.between(750ms, 2s));
}

void Bridge::askToBeWeighed()
{
    go(State::AwaitingBarrier);
    m_givesUp.setIn(longestStandstill);
    if (m_crossing->truck.badge.isEmpty())
        m_operator.weigh(*m_crossing);
    else
        m_site.presentBadge(m_lane, m_crossing->truck.badge);
}

void Bridge::awaitBarrier()
{
    if (m_operator.isWeighing() || gse[m_lane].Cyclussen.running)
        m_givesUp.setIn(longestStandstill);
    else if (m_givesUp.hasPassed())
        go(State::AtOffice);
}

void Bridge::askAtOffice()
{
    if (isStored(*m_crossing))
        return leave(Event::Kind::WavedOn);
    m_world.tell(Event::Kind::NotStored, m_crossing->truck.number);
    askToBeWeighed();
}

void Bridge::leave(Event::Kind how)
{
    m_world.tell(how, m_crossing->truck.number);
    m_indicator.scale.driveOff();
    // Or the simulator's memory would count as the program's.
    if (m_indicator.legalMemory.size() > 100)
        m_indicator.legalMemory.clear();
    m_yard.takeBack(*m_crossing);
    m_leftAt.setIn(longestWaitForEmpty);
    go(State::Free, 1s);
}

void Bridge::go(State state, Milliseconds pause)
{
    m_state = state;
    m_pause.setIn(pause);
}

void Bridge::bePatient()
{
    m_patience.setIn(longestStay);
}

QString Bridge::description() const
{
    return QString("Lane %1 with %2, driver in state %3 and cycle in %4")
        .arg(m_lane)
        .arg(m_crossing->truck.plate)
        .arg(int(m_state))
        .arg(int(gse[m_lane].Cyclussen.state));
}

} // namespace quendral::site

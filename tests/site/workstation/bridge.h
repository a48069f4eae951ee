#pragma once

#include "site/workstation/operator.h"
#include "support/stations/test_site.h"

namespace quendral::site {

/// The drivers on one lane. Each drives on, has himself weighed and waits for the barrier. When that stays down he
/// asks at the office, which waves him on if the weighing is stored and otherwise has him try again.
class Bridge {
public:
    Bridge(World& world, Yard& yard, TestSite& site, int lane);

    /// Raises what the office or the screen raises, and takes it up from there at the next step.
    void step();
    /// The driver leaves if his barrier is up. It does not touch the dossier.
    void watchBarrier();
    bool isFree() const { return m_state == State::Free; }
    /// The truck has stood here for far longer than any fault lasts.
    bool hangs() const { return !isFree() && m_patience.hasPassed(); }
    /// The wait for a server that is down does not count.
    void bePatient();
    QString description() const;

private:
    enum class State { Free, AtGate, DrivingOn, AwaitingBarrier, AtOffice };

    void admitNext();
    void driveOn();
    void askToBeWeighed();
    void awaitBarrier();
    void askAtOffice();
    void leave(Event::Kind how);
    void go(State state, Milliseconds pause = {});

    World& m_world;
    Yard& m_yard;
    TestSite& m_site;
    const int m_lane;
    sim::ModbusIndicator& m_indicator = m_site.indicator(m_lane);
    Operator m_operator{m_lane};
    State m_state = State::Free;
    std::optional<Crossing> m_crossing;
    Moment m_pause, m_givesUp, m_patience, m_leftAt;
};

} // namespace quendral::site

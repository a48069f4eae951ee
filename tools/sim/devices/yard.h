#pragma once

#include "platform/base/clock.h"
#include "sim/devices/badge_terminal.h"

#include <vector>

namespace quendral::sim {

/// The yard around six badge terminals, wired as the settings' defaults have it: a gate that opens on terminal 1's
/// output 3 and closes by itself, reporting "closing" on input 2 and "closed" on input 1 of terminal 5; barrier 1 on
/// terminal 4 and barrier 2 on terminal 2 (output 1 opens, output 2 closes); the IN light on terminal 5 and the OUT
/// light on terminal 6 (output 1 green, output 2 red). Where the truck stands is set by hand.
class Yard {
public:
    enum class Gate { Closed, Opening, Open, Closing };
    enum class Light { Off, Green, Red };

    static constexpr Milliseconds moving{4000};
    static constexpr Milliseconds standingOpen{8000};

    /// Terminals 1 to 6, in order.
    explicit Yard(std::vector<BadgeTerminal*> terminals);

    Gate gate() const { return m_gate; }
    bool barrierOpen(int n) const { return m_barrierOpen.at(n - 1); }
    Light inLight() const { return light(5); }
    Light outLight() const { return light(6); }

    // Where the truck is

    /// Before barrier 1, coming in (terminal 4, input 1).
    void setAtBarrier1(bool at) { terminal(4).setInput(1, at); }
    /// In position on the bridge (terminal 2, input 1).
    void setInPosition(bool at) { terminal(2).setInput(1, at); }
    /// Before barrier 2, coming from the yard (terminal 2, input 2).
    void setAtBarrier2(bool at) { terminal(2).setInput(2, at); }
    /// Done at the load post (terminal 3, input 1).
    void setLoaded(bool done) { terminal(3).setInput(1, done); }

    BadgeTerminal& terminal(int n) const { return *m_terminals.at(n - 1); }

private:
    void tick();
    void moveGate(Gate to);
    Light light(int n) const;

    std::vector<BadgeTerminal*> m_terminals;
    Gate m_gate = Gate::Closed;
    Milliseconds m_since{};
    bool m_opening = false;
    std::array<bool, 2> m_barrierOpen{};
    Timer m_tick{[this] { tick(); }};
};

} // namespace quendral::sim

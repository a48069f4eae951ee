/*
 * Plays the gate and barriers of a yard by polling the terminals' outputs from a timer, ten times
 * a second. tick turns outputs into movements, and moveGate is the one place that changes the
 * gate's state, so that the inputs reporting it keep in step. The lights are not stored but read
 * from the outputs when asked for.
 */
#include "sim/devices/yard.h"

namespace quendral::sim {

Yard::Yard(std::vector<BadgeTerminal*> terminals) : m_terminals(std::move(terminals))
{
    // Reports the gate as closed before the first tick. It needs terminal 5 already, so too short
    // a list throws here.
    moveGate(Gate::Closed);
    m_tick.start(100ms);
}

Yard::Light Yard::light(int n) const
{
    // Green wins when both outputs are on.
    return terminal(n).output(1) ? Light::Green : terminal(n).output(2) ? Light::Red : Light::Off;
}

void Yard::moveGate(Gate to)
{
    m_gate = to;
    m_since = Clock::current().monotonic();
    terminal(5).setInput(1, to == Gate::Closed);
    terminal(5).setInput(2, to == Gate::Closing);
}

void Yard::tick()
{
    const Milliseconds passed = Clock::current().monotonic() - m_since;
    // The gate's output is a pulse: it opens on its rising edge.
    const bool opening = terminal(1).output(3);
    if (opening && !m_opening && (m_gate == Gate::Closed || m_gate == Gate::Closing))
        moveGate(Gate::Opening);
    // Kept for the next tick, where an output that is still on is not a new edge.
    m_opening = opening;
    if (m_gate == Gate::Opening && passed >= moving)
        moveGate(Gate::Open);
    else if (m_gate == Gate::Open && passed >= standingOpen)
        moveGate(Gate::Closing);
    else if (m_gate == Gate::Closing && passed >= moving)
        moveGate(Gate::Closed);

    // Each pair is a barrier's index and its terminal: barrier 1 is index 0 on terminal 4. Opening
    // wins if both outputs are on; with neither on, the barrier stays where it is.
    for (const auto& [barrier, n] : {std::pair{0, 4}, std::pair{1, 2}}) {
        if (terminal(n).output(1))
            m_barrierOpen[barrier] = true;
        else if (terminal(n).output(2))
            m_barrierOpen[barrier] = false;
    }
}

} // namespace quendral::sim

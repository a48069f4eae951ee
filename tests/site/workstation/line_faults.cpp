/*
 * Each step first mends the spells whose time is up and then, when the next fault is due, begins
 * one on a random device or port. A spell is known by the address of its victim, which has one
 * spell at most at a time. Its event is told at the end, when it is clear whether anything was
 * hit.
 */
#include "site/workstation/line_faults.h"

namespace quendral::site {
namespace {

/// Of the indicators, the badge terminals and the printer.
const std::array<QString, 3> ports{"COM1", "COM2", "COM3"};

// Garble must stay last: spoil() draws from the range Drop to Repeat for devices that may not be
// garbled.
enum Fault { Drop, Split, Late, Silence, Repeat, Garble };

} // namespace

void LineFaults::step()
{
    std::erase_if(m_spells, [this](const Spell& spell) {
        if (spell.ends.hasPassed() && spell.mend())
            m_world.tell(Event::Kind::LineFault, spell.lane);
        return spell.ends.hasPassed();
    });
    if (!m_next.hasPassed() || m_world.plan.secondsBetweenLineFaults == 0)
        return;

    Dice& dice = m_world.dice;
    // Evenly drawn from 0 to twice the average: for 30, between 0 and 60 s.
    m_next.setIn(dice.between(0s, 2s * m_world.plan.secondsBetweenLineFaults));
    // Of a hundred faults some 4 unplug a port, 67 strike an indicator and 29 a terminal.
    if (dice.percent(4))
        unplug(dice.between(0, int(ports.size()) - 1));
    else if (const int lane = dice.between(1, lanes); dice.percent(70))
        spoil(m_site.indicator(lane), lane);
    else
        spoil(m_site.terminal(lane), Event::noLane);
}

/// A terminal's frames have no check, so they are not damaged: nobody could tell.
void LineFaults::spoil(sim::Device& device, int lane)
{
    // A second spell would overwrite the faults of the first, and whichever ended first would
    // clear both.
    if (isVictim(&device))
        return;
    Dice& dice = m_world.dice;
    const bool hasCheck = lane != Event::noLane;
    Milliseconds span = dice.between(500ms, 4s);
    switch (hasCheck && dice.percent(30) ? Garble : Fault(dice.between(Drop, Repeat))) {
    case Drop: device.faults.drop = dice.between(1, 4); break;
    case Split: device.faults.split = dice.between(1, 7); break;
    case Late: device.faults.late = dice.between(50ms, 2s); break;
    case Repeat: device.faults.repeat = dice.between(1, 4); break;
    case Garble: device.faults.garble = dice.between(1, 8); break;
    case Silence: device.faults.silent = true; span = dice.between(500ms, 7s);
    }
    // The count is copied now, so a difference at the end means that this spell hit a frame.
    begin(&device, lane, span, [&device, before = device.framesHit] {
        device.faults = {};
        return device.framesHit != before;
    });
}

void LineFaults::unplug(int port)
{
    const QString& name = ports.at(port);
    // The names live in a constant array, so their addresses are stable.
    if (isVictim(&name))
        return;
    m_site.devices.ports.unplug(name);
    // The first port is that of the indicators, so its fault concerns every lane. An unplugged
    // port counts as hit, whatever the traffic.
    begin(&name, port == 0 ? Event::everyLane : Event::noLane, m_world.dice.between(500ms, 10s), [this, &name] {
        m_site.devices.ports.plugIn(name);
        return true;
    });
}

bool LineFaults::isVictim(const void* candidate) const
{
    return std::ranges::count(m_spells, candidate, &Spell::victim) > 0;
}

void LineFaults::begin(const void* victim, int lane, Milliseconds span, std::function<bool()> mend)
{
    m_spells.emplace_back(Spell{victim, lane, {}, std::move(mend)}).ends.setIn(span);
}

} // namespace quendral::site

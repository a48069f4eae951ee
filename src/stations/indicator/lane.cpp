/*
 * Drives the lights, barriers and push buttons of a bridge from each fresh reading of the coils. A
 * button press starts a handshake that advances only when the indicator echoes the awaited
 * command: open the barrier if there is one, reset the button's coil, then start a cycle. Rear
 * lights go green on release() or from a weighing screen, and go out when the bridge is free or
 * their time-out ends.
 */
#include "stations/indicator/lane.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"

namespace quendral {

const std::array<LightWiring, 4> lightWirings{{
    {TrafficLight::IV, &Aanduid::ad_lichtiv, &Aanduid::ad_ilichtiv},
    {TrafficLight::IA, &Aanduid::ad_lichtia, &Aanduid::ad_ilichtia},
    {TrafficLight::UV, &Aanduid::ad_lichtuv, &Aanduid::ad_ilichtuv},
    {TrafficLight::UA, &Aanduid::ad_lichtua, &Aanduid::ad_ilichtua},
}};

const std::array<GateWiring, 2> gateWirings{{
    {1, CycleDevice::PB1, &Aanduid::ad_bar1, &Aanduid::ad_obar1, &Aanduid::ad_istbar1, &Aanduid::ad_opushb1},
    {2, CycleDevice::PB2, &Aanduid::ad_bar2, &Aanduid::ad_obar2, &Aanduid::ad_istbar2, &Aanduid::ad_opushb2},
}};

void Lane::coilsRead(bool bridgeIsFree)
{
    const Aanduid& map = m_link.map;
    setLights(bridgeIsFree);
    for (const GateWiring& gate : gateWirings) {
        // A press counts only while no handshake is under way, and with controlenul only on a free
        // bridge.
        if (m_button == Button::Idle && gse.pushbutton(m_link.n, gate.number) && (bridgeIsFree || !sysvar.controlenul))
            press(gate);

        if (map.*gate.statusCoil > 0) {
            const bool isOpen = m_link.isOn(map.*gate.statusCoil);
            // The exchange stores the new state either way, but only a change from closed to open
            // sets lastbaropen. If barrier 2 opens while 1 is still open, it stays 2 at the next
            // reading.
            if (!std::exchange(gate.number == 1 ? bar1open : bar2open, isOpen) && isOpen)
                lastbaropen = gate.number;
        }
        // A barrier is opened by a pulse.
        if (m_link.isOn(map.*gate.openCoil))
            m_link.switchCoil(map.*gate.openCoil, false);
    }
}

/// A front light is green while the bridge is free; a rear light is green from a weighing until then.
void Lane::setLights(bool bridgeIsFree)
{
    for (const LightWiring& wiring : lightWirings) {
        if (!(m_link.map.*wiring.present))
            continue;
        const bool isGreen = gse.lights(m_link.n, wiring.light);
        // For a rear light this can only switch off: it keeps what it has while the bridge is
        // loaded and becomes false once it is free.
        const bool wanted = wiring.isRear() ? isGreen && !bridgeIsFree : bridgeIsFree;
        if (isGreen == wanted)
            continue;
        m_link.switchCoil(m_link.map.*wiring.coil, wanted);
        if (wiring.isRear())
            (wiring.light == TrafficLight::IA ? TimeOutLightIn : TimeOutLightOut).stop();
    }
}

void Lane::press(const GateWiring& gate)
{
    m_pressed = &gate;
    // Covers the whole handshake, as the second step does not restart it. Without it a lost echo
    // would leave m_button busy and later presses ignored.
    TimeoutBar.startOnce(5s);
    if (m_link.map.*gate.hasBarrier)
        await(Button::OpeningBarrier, m_link.code.OBR(gate.number));
    else
        releaseButton();
}

void Lane::releaseButton()
{
    await(Button::Releasing, m_link.code.DCL(m_link.map.*m_pressed->buttonCoil));
}

void Lane::await(Button state, const QByteArray& command)
{
    m_button = state;
    m_awaitedCommand = command;
    m_link.send(command);
}

void Lane::takeEcho(const DeCodeFunc& reply)
{
    if (m_button == Button::Idle || !reply.echoes(m_awaitedCommand))
        return;
    if (m_button == Button::OpeningBarrier) {
        releaseButton();
        return;
    }
    // Both steps are confirmed, so the button is made idle before the cycle starts for the device
    // of this gate.
    TimeoutBar.stop();
    m_button = Button::Idle;
    gse.cyclus(m_link.n, {.device = m_pressed->device});
}

void Lane::release(bool inbound)
{
    const Aanduid& map = m_link.map;
    if (inbound ? map.ad_lichtia : map.ad_lichtua) {
        m_link.switchCoil(inbound ? map.ad_ilichtia : map.ad_ilichtua, true);
        startTimeOut(inbound ? TimeOutLightIn : TimeOutLightOut);
    }
    // An inbound vehicle leaves past barrier 2, which is gateWirings[1]; an outbound one past
    // barrier 1.
    if (const GateWiring& ahead = gateWirings[inbound ? 1 : 0]; ahead.isPresent(map))
        m_link.send(m_link.code.OBR(ahead.number));
}

void Lane::watchScreenLights()
{
    // Taking the flag also clears it, so one request from a screen starts the time-out once
    // instead of on every tick.
    if (std::exchange(appl.settimeoutuit[m_link.n], false))
        startTimeOut(TimeOutLightOut);
    if (std::exchange(appl.settimeoutin[m_link.n], false))
        startTimeOut(TimeOutLightIn);
}

void Lane::startTimeOut(Timer& timer) const
{
    // With a setting of 0 no timer runs, and the light stays green until setLights() finds the
    // bridge free.
    if (m_link.map.ad_timeoutuit > 0)
        timer.startOnce(std::chrono::seconds(m_link.map.ad_timeoutuit));
}

} // namespace quendral

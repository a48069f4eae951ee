#pragma once

#include "stations/indicator/indicator_link.h"

namespace quendral {

/// How a traffic light is wired in an indicator record.
struct LightWiring {
    TrafficLight light;
    bool Aanduid::*present;
    int Aanduid::*coil;

    bool isRear() const { return light == TrafficLight::IA || light == TrafficLight::UA; }
};
/// In the order of TrafficLight.
extern const std::array<LightWiring, 4> lightWirings;

/// How a barrier and the push button in front of it are wired.
struct GateWiring {
    int number;
    CycleDevice device;
    bool Aanduid::*hasBarrier;
    int Aanduid::*openCoil;
    int Aanduid::*statusCoil;
    int Aanduid::*buttonCoil;

    bool isPresent(const Aanduid& map) const { return map.*hasBarrier || map.*statusCoil > 0; }
};
/// Barrier 1 stands at the entry side, barrier 2 at the exit side.
extern const std::array<GateWiring, 2> gateWirings;

/// The lights, barriers and push buttons around a bridge.
class Lane {
public:
    explicit Lane(IndicatorLink& link) : m_link(link) {}

    /// The barriers' status inputs as last seen, and the barrier that opened last.
    bool bar1open = false;
    bool bar2open = false;
    int lastbaropen = 0;

    /// Acts on a fresh picture of the coils.
    void coilsRead(bool bridgeIsFree);
    /// Takes the handshake of a push button a step further.
    void takeEcho(const DeCodeFunc& reply);
    /// Lets a vehicle off: the rear light of its direction green, the barrier in front of it open.
    void release(bool inbound);
    /// Starts the time-outs of the rear lights that a weighing screen has switched green.
    void watchScreenLights();

private:
    enum class Button { Idle, OpeningBarrier, Releasing };

    void setLights(bool bridgeIsFree);
    void press(const GateWiring& gate);
    void releaseButton();
    void await(Button state, const QByteArray& command);
    void startTimeOut(Timer& timer) const;

    IndicatorLink& m_link;
    Button m_button = Button::Idle;
    const GateWiring* m_pressed = nullptr;
    QByteArray m_awaitedCommand;
    Timer TimeoutBar{[this] { m_button = Button::Idle; }};
    Timer TimeOutLightIn{[this] { m_link.switchCoil(m_link.map.ad_ilichtia, false); }};
    Timer TimeOutLightOut{[this] { m_link.switchCoil(m_link.map.ad_ilichtua, false); }};
};

} // namespace quendral

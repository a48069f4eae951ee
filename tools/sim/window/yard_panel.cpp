#include "lib/translation/translation.h"
#include "sim/devices/yard.h"
#include "sim/window/panel.h"
#include "sim/window/panels.h"
#include "ui/style/style.h"

#include <QCheckBox>
#include <QLabel>

namespace quendral::sim {
namespace {

QString gateText(Yard::Gate gate)
{
    switch (gate) {
    case Yard::Gate::Closed: return translated("Dicht");
    case Yard::Gate::Opening: return translated("Gaat open");
    case Yard::Gate::Open: return translated("Open");
    case Yard::Gate::Closing: return translated("Gaat dicht");
    }
    return {};
}

/// The gate, the barriers and the lights as the terminals' outputs leave them, and where the truck stands.
class YardPanel final : public Panel {
public:
    explicit YardPanel(Yard& yard) : m_yard(yard)
    {
        for (QLabel* shown : {m_gate, m_barrier1, m_barrier2, m_inLight, m_outLight})
            setBold(shown);
        addLine(translated("Poort"), {m_gate});
        addLine(translated("Slagboom 1"), {m_barrier1});
        addLine(translated("Slagboom 2"), {m_barrier2});
        addLine(translated("Licht in"), {m_inLight});
        addLine(translated("Licht uit"), {m_outLight});
        addLine(translated("Vrachtwagen"),
                {toggle(translated("Aan slagboom 1"), [this](bool at) { m_yard.setAtBarrier1(at); })});
        addLine({}, {toggle(translated("In positie op de weegbrug"), [this](bool at) { m_yard.setInPosition(at); })});
        addLine({}, {toggle(translated("Aan slagboom 2"), [this](bool at) { m_yard.setAtBarrier2(at); })});
        addLine({}, {toggle(translated("Klaar aan de laadpost"), [this](bool done) { m_yard.setLoaded(done); })});
    }

private:
    void present() override
    {
        m_gate->setText(gateText(m_yard.gate()));
        for (const auto& [label, n] : {std::pair{m_barrier1, 1}, std::pair{m_barrier2, 2}}) {
            label->setText(m_yard.barrierOpen(n) ? translated("Open") : translated("Dicht"));
            setTextColour(label, colourOf(m_yard.barrierOpen(n) ? Tone::Good : Tone::Normal));
        }
        for (const auto& [label, light] :
             {std::pair{m_inLight, m_yard.inLight()}, std::pair{m_outLight, m_yard.outLight()}}) {
            label->setText(light == Yard::Light::Green ? translated("Groen")
                           : light == Yard::Light::Red ? translated("Rood")
                                                       : translated("Uit"));
            setTextColour(label, colourOf(light == Yard::Light::Green ? Tone::Good
                                          : light == Yard::Light::Red ? Tone::Bad
                                                                      : Tone::Muted));
        }
    }

    Yard& m_yard;
    QLabel* m_gate = new QLabel;
    QLabel* m_barrier1 = new QLabel;
    QLabel* m_barrier2 = new QLabel;
    QLabel* m_inLight = new QLabel;
    QLabel* m_outLight = new QLabel;
};

} // namespace

QWidget* yardPanel(Yard& yard)
{
    return new YardPanel(yard);
}

} // namespace quendral::sim

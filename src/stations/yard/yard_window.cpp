/*
 * Builds the yard's window around one SiteYard object, which lives from layout() to unload(). The
 * controls keep little state of their own: their lambdas read the yard or the shared badge array,
 * and the buttons call back into the yard. The upper part shows lamps, the last traffic and the
 * current state. The panel below it starts folded away and adds commands, status ticks, the two
 * cycles and a simulation. registerYardWindow() ties the window to its form key.
 */
#include "devices/form_names.h"
#include "devices/forms/device_window.h"
#include "devices/hubs/badge.h"
#include "lib/text/text.h"
#include "stations/yard/site_yard.h"
#include "stations/yard/yard.h"
#include "ui/forms.h"

namespace quendral {
namespace {

using enum SiteAccessAction;

/// "Badge communicatie": the yard's six terminals, its two cycles, and the operator's commands and simulation.
class YardWindow final : public DeviceWindow {
public:
    YardWindow() : DeviceWindow("Badge communicatie") { windowing.closable = false; }

private:
    // Empty until layout() fills it, and again after unload(). Lambdas in the controls hold plain
    // references to the object inside, so they may run only while it exists.
    std::optional<SiteYard> m_yard;
    bool m_expanded = false;
    bool m_waits = false;
    // Kept as text because the simulation field edits text; the weighing buttons convert it at the
    // click.
    QString m_weight;
    QString m_badgeCode;

    Layout layout() override
    {
        // The yard must exist before the first control is made, as the lambdas below capture it by
        // reference. A second emplace destroys the previous yard, so lambdas from an earlier
        // layout must not run after it.
        SiteYard& yard = m_yard.emplace();
        yard.onClose = [this] { nvexit(); };
        Across lamps;
        // Terminals count from 1, and lampTone() uses the same number as index into both badge and
        // terminals. The lambda copies t because it runs after the loop variable is gone.
        for (int t = 1; t <= SiteYard::Readers; ++t)
            lamps.add(label(QString::number(t)).named("lamp" + QString::number(t)).bold().toneFrom([this, t] {
                return lampTone(t);
            }));
        lamps.add(button(">>", [this] { fold(); }).named("service").compact().captionFrom([this] {
            return m_expanded ? "<<" : ">>";
        }));
        // isInDock() is evaluated here, once per layout, whereas visibleWhen receives a predicate
        // that can be asked again after m_expanded changes.
        return Column{label([this] { return title(); }).named("heading").bold().onlyIf(isInDock()), lamps,
                      // Below each other, so that the window is as wide as the bridges' beside it in the dock.
                      Column{shown("Out", [&yard] { return QString::fromLatin1(yard.lastOut.trimmed()); }).named("Out"),
                             shown("In", [&yard] { return QString::fromLatin1(yard.lastIn.trimmed()); }).named("In"),
                             shown("Badge", [&yard] { return yard.lastBadge; }).named("Badge").width(9)},
                      label([&yard] { return yard.stateText(); }).named("state").bold().wrap(),
                      panel(yard).visibleWhen([this] { return m_expanded; })};
    }

    Layout panel(SiteYard& yard)
    {
        // The action is copied into the click handler, while the yard is captured by reference.
        const auto command = [this, &yard](const char* caption, SiteAccessAction action) {
            return Layout(button(caption, [&yard, action] { yard.command(action); }));
        };
        const auto inStates = [] {
            Choices states;
            for (const auto state : {SiteYard::In::None, SiteYard::In::CheckPin, SiteYard::In::GateOpen,
                                     SiteYard::In::AwaitTruck, SiteYard::In::AwaitBadge, SiteYard::In::AskWeight,
                                     SiteYard::In::AwaitWeight, SiteYard::In::AwaitLeaving})
                states.emplace_back(state, SiteYard::stateText(state));
            return states;
        };
        const auto outStates = [] {
            Choices states;
            for (const auto state :
                 {SiteYard::Out::None, SiteYard::Out::AwaitDriveOn, SiteYard::Out::AwaitBadge, SiteYard::Out::AskWeight,
                  SiteYard::Out::AwaitWeight, SiteYard::Out::AwaitGateBadge, SiteYard::Out::AwaitGateClosed})
                states.emplace_back(state, SiteYard::stateText(state));
            return states;
        };
        // A function rather than a string, so that the code is read at the click and not while the
        // panel is being built.
        const auto badgeCode = [this] { return NullLead(m_badgeCode.trimmed(), 6); };
        return Column{
            Group{"Commando's",
                  Across{command("Open poort", OPRT), command("Open slagboom 1", OSL1),
                         command("Sluit slagboom 1", SSL1), command("Open slagboom 2", OSL2),
                         command("Sluit slagboom 2", SSL2)},
                  Across{command("Licht in 'Groen'", LIGR), command("Licht in 'Rood'", LIRO),
                         command("Licht in 'Neutraal'", LINT), command("Licht uit 'Groen'", LUGR),
                         command("Licht uit 'Rood'", LURO)}},
            Group{"Status",
                  Across{check("Bezig met poort openen / sluiten", yard.PortOpen).named("PortOpen"),
                         check("toegang van badge met status 'Toegang'", yard.Entry).named("Entry"),
                         check("Verlaten van badge met status 'Toegang'", yard.Exit).named("Exit")},
                  Across{check("Nulgewicht", Binding([&yard] { return Value(yard.ZeroWeight); })).named("ZeroWeight"),
                         check("Positie OK", Binding([&yard] { return Value(yard.PositionOk); })).named("PositionOk")}},
            Group{"Cyclus", Across{choice("IN", yard.InCyclus, inStates).named("InCyclus").width(40),
                                   choice("OUT", yard.OutCyclus, outStates).named("OutCyclus").width(40)}},
            Group{"Simulatie",
                  Across{field("Gewicht", m_weight).mask("999999").named("Gewicht"),
                         field("Badgecode", m_badgeCode).mask("999999").named("Badgecode")},
                  Across{button("Eerste weging",
                                [&yard, this, badgeCode] {
                                    // toLongLong() gives 0 for empty or unreadable text, so a
                                    // click without a weight passes 0, while "1250" passes 1250.
                                    // The last argument tells the weighings apart: 1 here, 2 for
                                    // the second.
                                    yard.saveweighing(badgeCode(), Decimal(m_weight.trimmed().toLongLong()), 1);
                                }),
                         button("Tweede weging",
                                [&yard, this, badgeCode] {
                                    yard.saveweighing(badgeCode(), Decimal(m_weight.trimmed().toLongLong()), 2);
                                }),
                         button("Badge IN", [&yard, badgeCode] { yard.badgeIn(badgeCode()); }),
                         button("Badge OUT", [&yard, badgeCode] { yard.badgeOut(badgeCode()); }),
                         button("Refresh", [this] { refreshform(); })}}};
    }

    Tone lampTone(int t) const
    {
        // The test of m_yard comes first and also guards the dereference below: without a yard the
        // lamp is simply Bad.
        if (!m_yard || badge[t].OffLine)
            return Tone::Bad;
        // Relies on the numeric order of Link: Idle and the values above it show Good, the values
        // below it Warning.
        return m_yard->terminals[t].BadgeStatus >= SiteYard::Link::Idle ? Tone::Good : Tone::Warning;
    }

    bool initvar() override
    {
        // Each tick ends in a refresh. The wait for the bridge names who holds it, which may take a second line.
        every(250ms, [this] {
            if (m_yard && std::exchange(m_waits, m_yard->waitsForBridge()) != m_waits)
                fitToContents();
        });
        joinStack();
        return true;
    }

    // Ends the yard's life with the form. The timer and lampTone() both test m_yard, so they can
    // still run afterwards.
    void unload() override { m_yard.reset(); }

    void fold()
    {
        // The caption of the service button and the visibility of the panel both follow from this
        // flag, so it flips before the window is fitted.
        m_expanded = !m_expanded;
        fitToContents();
    }
};

} // namespace

// The class sits in an unnamed namespace, so other source files can reach the window only through
// this registration.
void registerYardWindow()
{
    registerForm<YardWindow>(forms::commdravo);
}

} // namespace quendral

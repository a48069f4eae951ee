// "Status tanks": the loading controllers of weighbridges 1 to 3, and what this workstation ordered of them.

#include "editions/kalmuren/form_names.h"
#include "editions/kalmuren/register_kalmuren.h"
#include "editions/kalmuren/tank_status.h"
#include "lib/appl/appl.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "ui/forms.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace quendral::kalmuren {
namespace {

/// A typed number; text that is none counts as 0.
int askNumber(const QString& caption)
{
    return tmqInputBox(translated(caption), translated(caption)).trimmed().toInt();
}

// Owns the TankStatus and shows it: a one-second timer ticks it, and its `changed` callback copies
// the readings of a bridge into a Row that the fields display. The buttons pass the operator's
// commands on. Since the TankStatus lives and dies with this window, a loading that is under way
// depends on the window staying open.
class TankWindow final : public tmqform {
public:
    TankWindow() : tmqform("Status tanks") {}

private:
    /// What the rows show of a bridge.
    struct Row {
        // Copies that the read-only fields are bound to; set_tankstatus() refreshes them from the
        // controller's reading.
        int step = 0;
        int error = 0;
        int waterFilled = 0;
        int productFilled = 0;
        int waterWanted = 0;
        int productWanted = 0;
        int waterTank = 0;
        int productTank = 0;
        PageRef idlePage;
        PageRef cyclePage;
    };

    // Empty until initvar() and again after unload(), so whatever the form may evaluate outside
    // that span tests it first.
    std::optional<TankStatus> m_status;
    std::array<Row, TankStatus::bridges> m_rows;
    // Uses m_status without a test, so it may run only while that holds a value.
    Timer timerLeesTankGegevens{[this] { m_status->tick(); }};

    // Bridges count from 1 and the array from 0; at() throws for a number outside 1 to 3.
    Row& row(int bridge) { return m_rows.at(size_t(bridge - 1)); }

    Layout layout() override
    {
        Column rows;
        for (int bridge = 1; bridge <= TankStatus::bridges; ++bridge)
            rows.add(bridgeRow(bridge));
        rows.add(Buttons{button("End", [this] { endByHand(); }).named("btnEnd").tabStop(false).onlyIf(appl.tmq)});
        return rows;
    }

    Layout bridgeRow(int bridge)
    {
        Row& r = row(bridge);
        // Appends the number of the bridge, so that names stay unique over the three rows:
        // "btnStart" with "Water" becomes "btnStartWater2" on bridge 2.
        const auto name = [bridge](const QString& stem) { return QString(stem) + QString::number(bridge); };
        // Builds the product line and the water line alike. It captures by reference and is used
        // only within this call; the button actions run later and therefore capture the bridge by
        // value.
        const auto figures = [&](const char* heading, int& filled, int& wanted, int& tank, const QString& start,
                                 Action action, std::function<bool()> may) {
            return Across{label(heading).bold().width(8),
                          field("Gevuld (kg)", filled).mask("999999").readOnly().named(name(start + "Gevuld")),
                          field("Gevraagd (kg)", wanted).mask("999999").readOnly().named(name(start + "Gevraagd")),
                          field("Tank", tank).mask("9999").readOnly().named(name(start + "Tank")),
                          button("Start", std::move(action))
                              .named(name(QString("btnStart") + start))
                              .tabStop(false)
                              .always()
                              .enabledWhen(std::move(may))};
        };
        QLabel* number = new QLabel(QString::number(bridge));
        number->setAlignment(Qt::AlignCenter);
        number->setMinimumWidth(32);
        // A colour of 0, or none stored for this bridge, leaves the label as it is. The background
        // has to be filled explicitly, because a label does not paint its own by default.
        if (const int colour = sysvar.weeg_aanduiderN_bgcolor.value(bridge); colour > 0) {
            number->setAutoFillBackground(true);
            QPalette palette = number->palette();
            palette.setColor(QPalette::Window, storedColour(colour));
            number->setPalette(palette);
        }
        return Group{
            "Weegbrug",
            Across{custom(number).named(name("lblBrug")),
                   field("Cyclus", r.step).mask("9999").readOnly().named(name("txtCyclus")),
                   field("Fout", r.error).mask("999").readOnly().named(name("txtError")),
                   label([this, bridge] { return m_status ? m_status->errorText(bridge) : QString(); })
                       .named(name("lblError"))
                       .tone(Tone::Warning)
                       .stretch(),
                   button("New", [this, bridge] { newOrder(bridge); })
                       .named(name("btnOpdracht"))
                       .tabStop(false)
                       .always()
                       .enabledWhen([this, bridge] { return m_status && m_status->mayOrder(bridge); }),
                   button("Del", [this, bridge] { m_status->opdracht_clear(bridge); })
                       .named(name("btnEinde"))
                       .tabStop(false)
                       .always()
                       .enabledWhen([this, bridge] { return m_status && m_status->mayEnd(bridge); }),
                   button("Reset", [this, bridge] { reset(bridge); })
                       .named(name("btnReset"))
                       .tabStop(false)
                       .always()
                       .enabledWhen([this, bridge] { return m_status && m_status->mayReset(bridge); })},
            Pages{
                Page{"Status", label([this, bridge] { return stateText(bridge); }).named(name("lblStatus")).bold()}.as(
                    r.idlePage),
                Page{"Cyclus", Column{figures(
                                          "PRODUKT", r.productFilled, r.productWanted, r.productTank, "Produkt",
                                          [this, bridge] { m_status->startProduct(bridge); },
                                          [this, bridge] { return m_status && m_status->mayStartProduct(bridge); }),
                                      figures(
                                          "WATER", r.waterFilled, r.waterWanted, r.waterTank, "Water",
                                          [this, bridge] { m_status->startWater(bridge); },
                                          [this, bridge] { return m_status && m_status->mayStartWater(bridge); })}}
                    .as(r.cyclePage)}
                .named(name("frameWB"))
                .withoutTabs()};
    }

    bool initvar() override
    {
        m_status.emplace();
        // Set after the TankStatus was made, so its constructor cannot have reported anything yet;
        // the loop below therefore shows every bridge once before the first tick.
        m_status->changed = [this](int bridge) { set_tankstatus(bridge); };
        for (int bridge = 1; bridge <= TankStatus::bridges; ++bridge)
            set_tankstatus(bridge);
        timerLeesTankGegevens.start(1000ms);
        return true;
    }

    void presented() override
    {
        QWidget* outer = outerWindow();
        const auto* hosted = qobject_cast<QMdiSubWindow*>(outer);
        // A window that is not inside an MDI desk goes to the bottom right corner of its parent,
        // if it has one. The scroll bars and the row of minimised windows matter only on a desk.
        if (!hosted || !hosted->mdiArea()) {
            if (const QWidget* desk = outer->parentWidget())
                outer->move(std::max(0, desk->width() - outer->width()), std::max(0, desk->height() - outer->height()));
            return;
        }
        // In the bottom right corner of the desk, but clear of its scroll bars and of the row at its foot where the
        // minimised windows lie. Against those edges it would keep the desk busy for good once the loading screen is
        // minimised: the minimised windows follow the foot, the scroll bars follow what lies there, and the foot
        // moves with the scroll bars.
        const QMdiArea* desk = hosted->mdiArea();
        const int bar = desk->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, desk);
        const int minimisedRow = hosted->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, hosted) +
                                 2 * hosted->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, hosted);
        // The largest viewport, without scroll bars, is used, so the result does not depend on
        // whether they are showing. A viewport of 1000 by 700 with a bar of 16 and a row of 30
        // leaves 984 by 654, and a window of 400 by 300 then lands at 584, 354.
        const QSize room = desk->maximumViewportSize() - QSize(bar, bar + minimisedRow);
        // A window larger than the room starts at 0, so that its title bar stays within reach.
        outer->move(std::max(0, room.width() - outer->width()), std::max(0, room.height() - outer->height()));
    }

    void unload() override
    {
        // The timer stops before the TankStatus goes, because its tick would otherwise use an
        // empty optional. From then on kalmuren_tanks_form() gives null, which a running loading
        // reports as lost communication.
        timerLeesTankGegevens.stop();
        m_status.reset();
        tmqform::unload();
    }

    QString stateText(int bridge) const
    {
        // Foreign and Running have no text: set_tankstatus() shows the page with the figures for
        // those two instead of the page with this label.
        switch (m_status ? m_status->state(bridge) : TankState::Initialising) {
        case TankState::Initialising: return translated("Bezig met initialiseren ...");
        case TankState::Idle: return translated("Geen cyclus gestart");
        case TankState::Starting: return translated("Cyclus wordt gestart ...");
        case TankState::Stopping: return translated("Cyclus wordt gestopt ...");
        default: return {};
        }
    }

    // Called for every bridge at each tick and at every change of state, so it only copies and
    // shows; it sends nothing to the controller.
    void set_tankstatus(int bridge)
    {
        Row& r = row(bridge);
        const ControllerReading& seen = m_status->reading(bridge);
        r.step = seen.step;
        r.error = seen.error;
        r.waterFilled = seen.waterFilled;
        r.productFilled = seen.productFilled;
        r.waterWanted = seen.waterWanted;
        r.productWanted = seen.productWanted;
        r.waterTank = seen.waterTank;
        r.productTank = seen.productTank;
        const TankState state = m_status->state(bridge);
        if (state == TankState::Foreign || state == TankState::Running)
            r.cyclePage.show();
        else
            r.idlePage.show();
        // Looks at all bridges, not only the one reported, because closing the window would drop
        // an active order on another.
        windowing.closable = !m_status->anyActive();
        showStatus(translated("Status %1 : %2").arg(bridge).arg(int(state)));
        refreshform();
    }

    void newOrder(int bridge)
    {
        const int water = askNumber("Water");
        const int product = askNumber("Produkt");
        const int tank = askNumber("Silo");
        // All three answers must be other than 0, so an empty or non-numeric one gives up the
        // order. The water tank is not asked, since it comes from the settings.
        if (water != 0 && product != 0 && tank != 0)
            m_status->set_opdracht(
                bridge,
                {.productTank = tank, .productKg = product, .waterTank = sysvar.kalmuren_tank_water, .waterKg = water});
    }

    void reset(int bridge)
    {
        // Asked first because clearing also stops a cycle that belongs to another workstation,
        // which this one cannot see.
        if (confirm(
                translated("Gegevens wissen, bent u zeker dat deze opdracht niet in gebruik is op een andere pc ?")))
            m_status->opdracht_reset(bridge);
    }

    void endByHand()
    {
        // Unlike in newOrder(), answers of 0 are accepted here. The figures go to bridge 1, and a
        // loading that waits there books them at its next tick.
        const int water = askNumber("Water");
        const int product = askNumber("Produkt");
        m_status->endByHand(water, product, Decimal(askNumber("Tarra")));
    }
};

} // namespace

void registerTankWindow()
{
    // KalmurenTanks() below opens the window by this same name.
    registerForm<TankWindow>(forms::kalmuren_tanks);
}

} // namespace quendral::kalmuren

namespace quendral {

void KalmurenTanks()
{
    // An open window is reused, because a second one would bring a second TankStatus that takes
    // the place of the first while both poll the same controllers.
    if (!activateForm(forms::kalmuren_tanks))
        openForm(forms::kalmuren_tanks);
}

} // namespace quendral

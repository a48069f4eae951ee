#include "stations/cycle/unattended_cycle.h"

#include "devices/centre/device_names.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/db/errors.h"
#include "schema/codes/badges.h"
#include "stations/cycle/records/silo_loading.h"

namespace quendral {
namespace {

/// A cycle rests while its indicator is off-line. After this long, the vehicle on the bridge may be another.
constexpr Milliseconds longestRest = 30s;
/// What a driver reads while another lane weighs on his bridge.
constexpr auto bridgeHeld = "Error.Weegbrug bezet";
/// Where a text stays on the terminal: line times 100 plus column.
constexpr int firstLine = 101;

} // namespace

CycleServices cycleServices;

UnattendedCycle::UnattendedCycle(PolledStation& station, CycleDialect dialect)
    : station(station), dialect(dialect), m_bridge(bridgeCycleName(passage.n))
{
    // The driver should not wait half a tick longer for a check that was made elsewhere.
    terminalInputs.onChecked = [this] { docyclus(); };
}

void UnattendedCycle::docyclus()
{
    if (std::exchange(m_starts, row.starts) != row.starts)
        beginAfresh();
    const bool hasRested = m_nextTick.hasPassed();
    idle();
    if (appl.debug)
        showDiagnostics();
    try {
        if (resetIsPressed())
            resetPressed();
        else if (hasRested && !run.record && !run.inDoubt)
            go(CycleState::Abandoned);
        if (holdsBridge())
            step();
    } catch (const std::exception& failure) {
        recover(failure);
    }
}

void UnattendedCycle::step()
{
    using enum CycleState;
    switch (row.state) {
    case AwaitBadge:
    case AwaitKeypadProduct: return;
    case AwaitKeypadIdentification: return cyclus_identificatie();
    case CheckPosition: cyclus_fotocellen_controle(CheckBadge); return;
    case CheckBadge: return checkBadge();
    case ShowDriver: return showDriver();
    case ConfirmDriver: return confirmDriver();

    case ConfirmedInputs: return askConfirmedInputs();
    case TerminalInputs: return askTerminalInputs();
    case GoOrStop: return askGoOrStop();
    case CheckCustomer: return checkCustomer();
    case CheckSilo: return checkSilo();
    case ChooseInput: return chooseInput();
    case ContainerOnTerminal:
    case ContainerOnKeypad: return askContainer();
    case CheckContainer: return checkContainer();
    case Product: return askProduct();
    case ShowProduct: return showProduct();
    case ConfirmProduct: return awaitConfirmation(AfterProduct, Product);
    case AfterProduct: return afterProduct();
    case Origin: return askSite(origin);
    case ShowOrigin: return showSite(origin);
    case ConfirmOrigin: return awaitConfirmation(PlainInputs, Origin);
    case Destination: return askSite(destination);
    case ShowDestination: return showSite(destination);
    case ConfirmDestination: return awaitConfirmation(PlainInputs, Destination);
    case PlainInputs: return askPlainInputs();

    case CheckPhotocells: cyclus_fotocellen_controle(AwaitWeight); return;
    case AwaitWeight: return cyclus_read_weight();
    case Save: return saveWeighing();
    case AwaitSaved: return awaitSaved();
    case FirstTicket: return cyclus_print1();
    case SecondTicket: return cyclus_print2();
    case ReloadTicket: return cyclus_print_reload();

    case Done: return mayLeave() ? finishDone() : void();
    case Refused: return finishRefused();
    case None: // its station was closed under it
    case Abandoned: return finishAbandoned();
    }
}

/// One cycle at a time weighs on a bridge: this one holds it from its start until its weighing is stored. Finding it
/// held by another lane, it tells its driver once to wait, and goes on when the bridge is free. A truck that was
/// weighed and has not left since is told to drive off first, and so is the operator's taking of the bridge; a truck
/// that left ends the cycle, since the next to drive on is not its driver's.
bool UnattendedCycle::holdsBridge()
{
    row.waitsForBridge = false;
    if (!needsBridge()) {
        m_bridge.release();
        return true;
    }
    switch (m_bridge.take(passage.n, weighAgain())) {
    case BridgeAnswer::Taken:
        // The text stood for as long as he waited.
        if (std::exchange(run.toldBridgeHeld, false))
            driver.sendToTerminal(BadgeRequest::CLR);
        // A save whose commit is in doubt is not ended: the server says what became of it.
        if (!m_bridge.truckLeft() || run.inDoubt)
            return true;
        endForLeftTruck();
        return false;
    case BridgeAnswer::Weighed: refuse("Error.Weegbrug niet verlaten na weging"); return false;
    case BridgeAnswer::TakenOver: endTakenOver(); return false;
    case BridgeAnswer::Held:
    case BridgeAnswer::ServedElsewhere: break;
    }
    row.waitsForBridge = true;
    if (!std::exchange(run.toldBridgeHeld, true)) {
        gse.messageadd(QString("Weegbrug %1 bezet door %2, %3 wacht")
                           .arg(passage.n)
                           .arg(m_bridge.heldBy(passage.n), m_bridge.lane()));
        if (passage.fromReader())
            driver.sendToTerminal(BadgeRequest::DSX, driver.text(bridgeHeld), firstLine);
        else
            driver.showError(bridgeHeld);
    }
    return false;
}

/// The driver is told why where he may still read it, and the lane is put back as a refused cycle leaves it: the light
/// and barrier of the side the truck came in by, for the next truck that comes that way.
void UnattendedCycle::endForLeftTruck()
{
    constexpr auto left = "Error.Geen gewicht op de weegbrug";
    station.lane.release(row.direction != Richting::In);
    if (passage.fromKiosk())
        tellKiosk(left);
    else if (passage.fromReader())
        driver.showOnTerminal(left);
    else
        driver.showError(left);
    go(CycleState::Abandoned);
}

/// A truck that has not left since its weighing is weighed again by the bridge's own cycle unless the site wants the
/// bridge to clear between cycles, and the operator has not ticked that it may ("Vrij na wg").
WeighAgain UnattendedCycle::weighAgain() const
{
    return !sysvar.autocyclus_weegbrug_vrij_na_weging || station.weegbrug_vrij_na_weging ? WeighAgain::Allowed
                                                                                         : WeighAgain::No;
}

/// The operator took the bridge from this cycle at the weighing screen: the driver and the dock are told, and it ends.
void UnattendedCycle::endTakenOver()
{
    const QString by = m_bridge.takenBy();
    gse.messageadd(QString("Weegbrug %1 overgenomen door %2, %3 gestopt").arg(passage.n).arg(by, m_bridge.lane()));
    showNotice(translated("Weegbrug %1 overgenomen door %2: %3 is gestopt").arg(passage.n).arg(by, m_bridge.lane()));
    refuse("Error.Weegbrug overgenomen");
    m_bridge.release();
}

/// A cycle that waits for a badge at a reader stands for no truck yet, and the ends need no weight.
bool UnattendedCycle::needsBridge() const
{
    using enum CycleState;
    switch (row.state) {
    case None:
    case AwaitBadge:
    case Done:
    case Abandoned:
    case Refused: return false;
    default: return row.running && !run.record;
    }
}

/// Whatever fails, the cycle ends: forwards when the weighing is safe, else backwards. But a stored weighing does not
/// end for a server that is away: its step is tried again at the next tick, so that the truck gets its ticket, its
/// barrier and its message once the server is back, and no other truck gets that ticket.
void UnattendedCycle::recover(const std::exception& failure)
{
    const bool awaitsServer = run.record && dynamic_cast<const ConnectionLostError*>(&failure);
    if (!awaitsServer || !std::exchange(run.toldServerAway, true))
        reportFailure(failure);
    if (awaitsServer)
        return;
    reset();
    if (!row.running)
        return;
    refuse("Error.Ga naar bureau");
    if (run.record)
        go(CycleState::Done);
}

/// A start takes the place of a running cycle without ending it.
void UnattendedCycle::beginAfresh()
{
    reset();
    driver.startAfresh();
    outputs.schema.useBadgeSchema({});
    run = {};
    passage.entries = {};
}

/// What every tick does, with a cycle or without.
void UnattendedCycle::idle()
{
    m_nextTick = {};
    m_nextTick.allow(longestRest + gse.polling(passage.n));
    driver.deliver();
    // Whatever ended the cycle, its claim ends with it.
    if (!row.running)
        m_bridge.release();
}

void UnattendedCycle::reset()
{
    driver.withdraw();
    m_weightReader.cancel();
    run.question.reset();
    run.identified.reset();
}

/// Before it asks who is there, the identification is still switching off what an earlier cycle left on.
bool UnattendedCycle::resetIsPressed() const
{
    const bool isClearingCoils =
        row.state == CycleState::AwaitKeypadIdentification && !driver.isAsking() && !run.identified;
    // A weighing that may be stored ends as the server says, not backwards.
    return station.link.isOn(map.ad_ireset) && row.state != CycleState::None && !isClearingCoils && !run.inDoubt;
}

void UnattendedCycle::resetPressed()
{
    showNotice("Cyclus reset software : reset coil activated");
    station.resetcyclus();
    refuse("GSE Input.Cyclus afgebroken");
}

void UnattendedCycle::refuse(const QString& code)
{
    run.badgeinput_exitmessage = code;
    go(CycleState::Refused);
}

void UnattendedCycle::refuseOnIndicator(const QString& code)
{
    driver.showError(code);
    // The last word of a push-button cycle goes to that same line; a kiosk shows it to its driver.
    refuse(passage.fromPushButton() || passage.fromKiosk() ? code : QString());
}

QString yesOrNo(bool yes)
{
    return yes ? "YES" : "NO";
}

QStringList UnattendedCycle::diagnostics() const
{
    return {"Weegbrug vrij : " + yesOrNo(bridgeIsFree()),
            "Cyclus : " + QString::number(static_cast<int>(row.state)),
            "Waiting for badge : " + yesOrNo(driver.isAsking()),
            "Waiting for Ok/C  : " + yesOrNo(driver.isConfirming()),
            "Badge  : " + row.badge,
            "Coil input prod  : " + yesOrNo(station.link.isOn(map.ad_istprod)),
            "Request  : " + yesOrNo(gse[passage.n].Requests.code != IndicatorRequest::None)};
}

void UnattendedCycle::showDiagnostics() const
{
    showNotice(diagnostics().join(u'\n'));
}

// What the station reports between the steps

void UnattendedCycle::cyclus_copy_inputs_schema()
{
    outputs.coilsRead();
    outputs.schema.cyclus_copy_inputs_schema();
}

void UnattendedCycle::cyclus_set_outputs_schema(const QString& event, int coil)
{
    // Left on, a reset with nothing to reset would end the next truck's cycle.
    if (coil == map.ad_ireset && !row.running && station.link.isOn(coil))
        station.link.switchCoil(coil, false);
    outputs.schema.cyclus_set_outputs_schema(event, coil);
}

void UnattendedCycle::silostatuscoilchanged(const QString& event, int, const QString& silo)
{
    if (event == "A")
        approveLoading(station.link, silo);
    else
        endLoading(station.link, silo);
}

void UnattendedCycle::fillingDone(std::optional<Decimal> filled)
{
    if (filled)
        station.link.switchCoil(map.ad_owaitok, false);
    releaseLoadedBadge(passage.n, filled, dialect.loaderQueue);
}

} // namespace quendral

#include "stations/cycle/tcp_cycle.h"

#include "lib/settings/sysvar.h"
#include "schema/codes/weighing.h"

namespace quendral {

TcpCycle::TcpCycle(PolledStation& station)
    : UnattendedCycle(station, {.controlBridgeStoresNothing = false,
                                .alwaysNeedsLoad = true,
                                .siteTextOnlyWhenExternal = true,
                                .overweightOnGross = true,
                                .loaderQueue = {.empty = "Error : Geen commandos in wacht",
                                                .emptyIsError = true,
                                                .releasedUnknown = "Error : badge niet gevonden (2) : %1"},
                                .terminalInputs = [](const Aanduid&, const InputTables& tables) {
                                    return tcpInputsKeyBadge(tables.tInputsKeyBadge);
                                }})
{
}

/// The photocells are looked at once the driver has said who he is.
void TcpCycle::askIdentity()
{
    if (!driver.isAsking()) {
        run.BadgeGSE = true;
        if (!driver.checkcoils())
            return;
    }
    const auto reply = driver.askOnKeypad(IndicatorRequest::RBD, "Input GSE.Badge Nr");
    if (reply && reply->timedOut)
        keypadTimedOut();
    else if (reply)
        takeIdentity(reply->text.toUpper());
}

bool TcpCycle::cyclus_fotocellen_controle(CycleState next)
{
    const auto message = blockedPhotocell(passage.n);
    if (!message) {
        go(next);
        return true;
    }
    if (run.BadgeGSE) {
        driver.showError(*message);
        go(CycleState::AwaitKeypadIdentification);
    } else if (passage.fromKiosk()) {
        tellKiosk(*message);
        go(CycleState::AwaitBadge);
    } else {
        driver.showOnTerminal(*message);
        go(CycleState::Abandoned);
    }
    return false;
}

/// The truck stays where it is, for whoever reset the cycle to see to.
void TcpCycle::resetPressed()
{
    station.resetcyclus();
    go(CycleState::Abandoned);
}

/// An end without a weighing says nothing, here or to the operator.
void TcpCycle::finishAbandoned()
{
    station.link.display({}, sysvar.dspinputvr);
    cyclus_end();
}

CycleState TcpCycle::siteInput() const
{
    if (!map.ad_oorsprongbestem)
        return map.ad_oorsprong ? CycleState::Origin : CycleState::PlainInputs;
    if (map.ad_werf && passage.card.bd_extern)
        return CycleState::PlainInputs;
    if (row.soort == Soort::Aanvoer)
        return CycleState::Origin;
    return row.soort == Soort::Afvoer ? CycleState::Destination : CycleState::PlainInputs;
}

/// Also how far the keypad's coils and its input are, and whether the error line waits to be erased.
QStringList TcpCycle::diagnostics() const
{
    QStringList lines = UnattendedCycle::diagnostics();
    lines.insert(3, "Waiting for coils : " + yesOrNo(driver.isSwitchingCoilsOff() && !driver.isConfirming()));
    lines.insert(6, "Badge Readstatus : " + QString::number(station.keypadProgress()));
    lines << "Error remove timer : " + yesOrNo(station.isErasingErrorLine());
    return lines;
}

std::unique_ptr<StationCycle> makeUnattendedCycle(PolledStation& station)
{
    if (tSlave[station.link.n].prot == IndicatorProtocol::Tcp)
        return std::make_unique<TcpCycle>(station);
    return std::make_unique<UnattendedCycle>(station);
}

} // namespace quendral

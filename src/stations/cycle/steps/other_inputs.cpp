// From the accepted badge to the product: the badge terminal's inputs, the customer, the silo and the container.

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/vehicles.h"
#include "schema/codes/weighing.h"
#include "schema/contain.h"
#include "schema/klpx.h"
#include "schema/silo.h"
#include "schema/weeg.h"
#include "stations/cycle/unattended_cycle.h"

namespace quendral {
namespace {

/// What an EM23 shows above Go and Stop, since it has not shown the inputs one by one.
QString cyclus_message_roc(const Passage& passage)
{
    QString summary;
    const QString silo = passage.typed(TerminalField::Silo), quantity = passage.typed(TerminalField::Quantity);
    // Silo and quantity are shown together or not at all.
    if (!silo.isEmpty() && !quantity.isEmpty())
        summary = QString("Silo %1 - %2 kg").arg(Decimal::leading(silo).toString(), quantity);
    if (const QString product = passage.entry(TerminalField::Product).description; !product.isEmpty())
        summary = summary.isEmpty() ? product : summary + '/' + product;
    if (const QString site = passage.entry(TerminalField::Site).description; !site.isEmpty())
        summary = summary.isEmpty() ? site : summary.left(10) + '/' + site;
    // The display text is cut to 18 characters. "Winter wheat" with the site "Noordkaai" is first
    // shortened to 10 characters to leave room, and becomes "Winter whe/Noordka".
    return summary.left(18);
}

bool belongsTo(const Contain& container, const Badges& card)
{
    // The kind of owner must agree before the codes are compared, since the same code can stand
    // for a customer and for a supplier.
    if (container.con_eigen != card.bd_container)
        return false;
    switch (container.con_eigen) {
    case ContainerOwner::Customer: return container.con_klt == card.bd_klt;
    case ContainerOwner::Supplier: return container.con_lev == card.bd_lev;
    case ContainerOwner::Transporter: return container.con_trp == card.bd_trsp;
    default: return false;
    }
}

} // namespace

/// A customer that is asked for one firm only comes after the product, which can decide the firm.
void UnattendedCycle::askConfirmedInputs()
{
    // Stays in this state for as long as the customer is being asked.
    if (map.ad_ipklt_firma == 0 && asksCustomer())
        return;
    // The terminal's inputs must be started before the next state, which only asks how far they
    // are.
    terminalInputs.begin();
    go(CycleState::TerminalInputs);
}

void UnattendedCycle::askTerminalInputs()
{
    using enum TerminalInputs::Progress;
    switch (terminalInputs.cyclus_inputkeysbadge()) {
    // No change of state, so the next call looks again.
    case Busy: return;
    case Finished: return go(CycleState::GoOrStop);
    // Goes straight to the save and passes over the checks of customer, silo and container.
    case NoRegistration: return go(CycleState::Save);
    case TimedOut: return terminalTimedOut();
    case Blocked: return refuse("Error.Badge werd geblokkeerd");
    case Stopped:
        row.badge.clear();
        driver.sendToTerminal(BadgeRequest::CLR);
        return go(CycleState::Abandoned);
    }
}

/// A vehicle that is still there must be let off the bridge.
void UnattendedCycle::terminalTimedOut(const QString& code)
{
    // The abandoned ending does not release the lane, so it is kept for an empty bridge.
    if (!bridgeIsFree())
        return refuse(code);
    row.badge.clear();
    driver.showOnTerminal(code);
    go(CycleState::Abandoned);
}

void UnattendedCycle::askGoOrStop()
{
    // Go or Stop confirms what was typed at the terminal; when no inputs were shown there is
    // nothing to confirm.
    if (!terminalInputs.hasShownInputs())
        return go(CycleState::CheckCustomer);
    const Badgepar& reader = badge.ParRec(row.reader);
    if (!reader.bp_extended && !reader.bp_em23)
        return go(CycleState::CheckCustomer);

    const QString prompt = "Go / Stop";
    // An EM23 gets the summary as a separate text, while other readers show the prompt alone.
    const auto reply = reader.bp_em23 ? driver.askOnTerminal(BadgeRequest::ROC, prompt, cyclus_message_roc(passage))
                                      : driver.askOnTerminal(BadgeRequest::ROC, padLeft(prompt, 20));
    if (reply && reply->timedOut)
        return terminalTimedOut();
    // No key at all: another badge has broken in.
    if (!reply || reply->text.isEmpty())
        return;
    driver.sendToTerminal(BadgeRequest::CLR);
    // A reply that starts with B or 3 is Stop, and any other key counts as Go.
    if (reply->text.startsWith(u'B') || reply->text.startsWith(u'3')) {
        gse.messageadd("Stop gedrukt, einde cyclus");
        // Refused rather than Abandoned, because that ending releases the lane for the vehicle.
        go(CycleState::Refused);
    } else if (bridgeIsFree() && (dialect.alwaysNeedsLoad || sysvar.autocyclus_controle_nulgewicht)) {
        gse.messageadd("Weegbrug vrij, einde cyclus");
        refuse("Error.Geen gewicht op de weegbrug");
    } else {
        go(CycleState::CheckCustomer);
    }
}

/// Every customer that the weighing may carry: the badge's or the keypad's, the one typed at the terminal, and the one
/// that the driver chose on a kiosk.
QStringList UnattendedCycle::customersOfPassage() const
{
    // The terminal's customer is added even when the badge has one, so that both are checked when
    // they differ. When they are the same, or the terminal's is the only one, the double is
    // removed below.
    QStringList codes{passage.customer().isEmpty() ? passage.typed(TerminalField::Customer) : passage.customer(),
                      passage.typed(TerminalField::Customer)};
    if (passage.fromKiosk() && cycleServices.UpdateRecord) {
        Weeg chosen;
        // Fills a record that serves only to read the kiosk's choice and is not stored here.
        cycleServices.UpdateRecord(chosen);
        codes << chosen.wg_klt.trimmed();
    }
    // Without this an empty field would be looked up as a customer and refuse the driver.
    codes.removeAll(QString());
    codes.removeDuplicates();
    return codes;
}

void UnattendedCycle::checkCustomer()
{
    // One customer that is unknown or blocked is enough to refuse the passage. With no customer at
    // all the loop does nothing and the cycle goes on.
    for (const QString& code : customersOfPassage()) {
        const auto customer = find(Klpx::code, code);
        if (customer && !customer->kl_blokautocyclus)
            continue;
        // The operator gets a notice for an unknown code; for a blocked customer there is just the
        // refusal.
        if (!customer)
            showNotice(translated("Klant niet gevonden : %1").arg(code));
        return refuseOnIndicator("Error.Ga naar bureau");
    }
    go(CycleState::CheckSilo);
}

/// The badge is put on hold by the save, so that a cycle that ends before it leaves nothing in the loader's queue.
void UnattendedCycle::checkSilo()
{
    // The silo matters for a first weighing of an outgoing load, and only where the terminal uses
    // that input.
    if (row.soort != Soort::Afvoer || !terminalInputs.isUsed(TerminalField::Silo) || passage.isweeg2())
        return go(CycleState::ChooseInput);
    const QString typed = passage.typed(TerminalField::Silo);
    // What the driver typed goes before the silo on the badge.
    const auto silo = find(Silo::code, typed.isEmpty() ? passage.card.bd_silo : typed);
    if (!silo) {
        showNotice(translated("Ongeldige silo"));
        return go(CycleState::Refused);
    }
    // A silo with a detection coil waits for approval, and its order register is not read.
    if (silo->sl_detectie_coil > 0) {
        passage.entries.hold = SiloHold::UntilApproved;
    } else if (silo->sl_silonr != 0) {
        const auto order = driver.readRegister(map.ad_admorsenhovesilo, map.ad_admorsenhovegevraagd);
        // No answer yet: the state stays as it is and the register is read again on the next call.
        if (!order)
            return;
        // A number other than zero means that an order is still running. A register that does not
        // answer in time is treated as occupied too.
        if (order->timedOut || order->text.toLongLong() != 0)
            return refuse("Error.Silo bezet");
        passage.entries.hold = SiloHold::UntilLoaded;
    }
    go(CycleState::ChooseInput);
}

void UnattendedCycle::chooseInput()
{
    const bool isFirst = !passage.isweeg2();
    // The container comes before the product setting is looked at, and checkContainer goes on to
    // the plain inputs, so with a container no product is asked.
    if (isFirst && passage.card.bd_codtar) {
        if (run.BadgeGSE)
            return go(CycleState::ContainerOnKeypad);
        // A kiosk is not asked for the container and goes on without one.
        return go(passage.fromKiosk() ? CycleState::PlainInputs : CycleState::ContainerOnTerminal);
    }
    driver.clearInputLine();
    go(isFirst && map.ad_produkt ? CycleState::Product : CycleState::PlainInputs);
}

void UnattendedCycle::askContainer()
{
    // One method serves both container states; the state tells where the question is put.
    const bool onKeypad = row.state == CycleState::ContainerOnKeypad;
    const auto reply = onKeypad ? driver.askOnKeypad(IndicatorRequest::RBD, "GSE Input.Container Nr")
                                : driver.askOnTerminal(BadgeRequest::RCD, driver.text("Badge Input.Container nr"));
    if (!reply)
        return;
    constexpr auto timedOut = "Error.Ongeldige Container of timeout !";
    if (!reply->timedOut) {
        row.container = reply->text;
        go(CycleState::CheckContainer);
    } else if (onKeypad) {
        driver.showError(timedOut);
        // On the keypad a time-out leads back to the identification, whereas on the terminal it
        // depends on whether the bridge is free.
        go(CycleState::AwaitKeypadIdentification);
    } else {
        terminalTimedOut(timedOut);
    }
}

void UnattendedCycle::checkContainer()
{
    // A container of another customer, supplier or transporter is refused just like an unknown
    // one.
    if (const auto container = find(Contain::code, row.container); container && belongsTo(*container, passage.card)) {
        station.eraseerror();
        row.containerWeight = container->con_tarra;
        return go(CycleState::PlainInputs);
    }
    // The refused code must not stay behind in the cycle.
    row.container.clear();
    if (run.BadgeGSE)
        driver.showError("Error.Ongeldige Container!");
    else
        driver.refuseOnTerminal("Error.Ongeldige Container!");
    // Asks again on the device where the driver identified himself.
    go(run.BadgeGSE ? CycleState::ContainerOnKeypad : CycleState::ContainerOnTerminal);
}

} // namespace quendral

// The weight, its check, and the save.

#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "stations/cycle/records/badge_progress.h"
#include "stations/cycle/unattended_cycle.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/weight_reader.h"

namespace quendral {

void UnattendedCycle::cyclus_read_weight()
{
    if (run.question) {
        if (const auto accepted = run.question->answer()) {
            run.question.reset();
            follow(*accepted ? run.weightCheck.verdict : run.weightCheck.ifDeclined);
        }
    } else if (const auto weight = m_weightReader.poll(passage.n)) {
        passage.entries.grossweight = *weight;
        controlegewichten();
    }
    // At once, so that no new start can come between a weight and its save.
    if (row.state == CycleState::Save)
        saveWeighing();
}

/// "Check weights".
void UnattendedCycle::controlegewichten()
{
    if (dialect.controlBridgeStoresNothing && map.ad_controlewb)
        return go(CycleState::Save);
    // A weight of another stay than its truck's, or of an empty bridge: the vehicle has left since it was checked to
    // be there, or was never checked to be, where the settings leave the start without that check. Either way it is no
    // weighing, and the next truck to drive on is not this driver's.
    if (!m_bridge.isOwnWeight(passage.entries.grossweight.stay))
        return refuse("Error.Geen gewicht op de weegbrug");

    run.weightCheck = checkWeight(passage, dialect.overweightOnGross);
    if (!run.weightCheck.question)
        return follow(run.weightCheck.verdict);
    cycleServices.restoreMainWindow();
    run.question = available(cycleServices.askOperator, "Controle Gewichten")(*run.weightCheck.question);
}

void UnattendedCycle::follow(const WeightVerdict& verdict)
{
    go(verdict.next);
    if (verdict.message.isEmpty())
        return;
    driver.showError(verdict.message);
    if (verdict.next == CycleState::Save)
        driver.showOnTerminal(verdict.message);
    else
        run.badgeinput_exitmessage = verdict.message;
    // The reload ticket's layout reads the gross weight by name, as `appl.buffer1`.
    if (verdict.next == CycleState::ReloadTicket)
        appl.buffer1 = passage.entries.grossweight.kg;
}

void UnattendedCycle::saveWeighing()
{
    if (dialect.controlBridgeStoresNothing && map.ad_controlewb) {
        cyclus_badge_update_interval(row.badge);
        return go(CycleState::Done);
    }
    takeOutcome(store());
}

/// The truck stays where it is, and its badge starts nothing, until the server says whether its weighing is stored.
void UnattendedCycle::awaitSaved()
{
    const auto settled = settle(*run.inDoubt);
    if (!settled)
        return;
    if (!settled->record)
        reportFailure(
            ConnectionLostError(translated("Weging %1 is niet bewaard: de verbinding met de databankserver viel weg")
                                    .arg(run.inDoubt->record->wg_code)));
    run.inDoubt.reset();
    takeOutcome(*settled);
}

void UnattendedCycle::takeOutcome(const SaveOutcome& outcome)
{
    if (outcome.inDoubt) {
        logError(outcome.inDoubt->message());
        showNotice(
            translated("Weegbrug %1 wacht op de databankserver om te weten of de weging bewaard is").arg(passage.n));
        run.inDoubt = outcome;
        return go(CycleState::AwaitSaved);
    }
    if (outcome.badgeIsGone)
        return refuseUnknownBadge();
    if (!outcome.record)
        return outcome.refusalIsForIndicator ? refuseOnIndicator(outcome.refusal) : refuse(outcome.refusal);

    run.record = outcome.record;
    m_bridge.releaseWeighed(passage.entries.grossweight.stay);
    // Already now: a badge that is presented again while the ticket prints starts a cycle before this one has ended.
    station.weegbrug_vrij_na_weging = false;
    if (passage.entries.sel_geen_registratie)
        return go(CycleState::Done);
    row.weighingCode = run.record->wg_code;
    go(CycleState::FirstTicket);

    if (outcome.isSecond ? sysvar.messagebeep2 : sysvar.messagebeep1)
        xMessageBeep();
    if (outcome.isSecond && sysvar.toonwgscherm)
        cycleServices.restoreMainWindow();
    if (sysvar.dspnetgw && isComplete(*run.record))
        driver.display(driver.text("Input GSE.Netto gewicht") + ' ' + run.record->wg_netres.toString(0) + "kg",
                       sysvar.dsperror);
}

} // namespace quendral

// The tickets, and the three ends of a cycle.

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "stations/cycle/unattended_cycle.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/ticket.h"

namespace quendral {
namespace {

/// Longer than a printer's own time-out, which gives the better message.
constexpr Milliseconds ticketPatience = 45s;
constexpr auto ticketFailed = "Error.Ticket niet afgedrukt";

bool wantsTicket(const Badges& card, const Weeg& wg)
{
    return wg.wg_type == WeegType::First ? card.bd_tick1 : card.bd_tick2;
}

} // namespace

// Tickets

QString UnattendedCycle::printSetting(const Weeg& wg) const
{
    const QString ofKiosk = passage.fromKiosk() ? sysvar.qerna_touchscreen_afdruk : QString();
    for (const QString& setting : {passage.card.bd_instprt, productOf(wg).av_instprt, ofKiosk}) {
        if (!isBlank(setting))
            return setting.trimmed();
    }
    return sysvar.newinstprtstdbadge.trimmed();
}

void UnattendedCycle::cyclus_print1()
{
    Weeg& wg = *run.record;
    if (sysvar.newinstprtbadge) {
        wg.wg_instprt = printSetting(wg);
        update(wg, OnConflict::Overwrite);
        run.tickets = prtTickets(wg.wg_instprt, wg, {.indicator = passage.n, .unattended = true});
        return go(CycleState::Done);
    }
    if (!run.tickets && wantsTicket(passage.card, wg) && !wg.wg_layout.isEmpty() && !wg.wg_printer.isEmpty()) {
        const bool isFirst = wg.wg_type == WeegType::First;
        (isFirst ? wg.wg_tick1 : wg.wg_tick2) = true;
        update(wg, OnConflict::Overwrite);
        print({wg.wg_layout, wg.wg_printer, wg.wg_type,
               isFirst || wg.wg_tickaant2 == 0 ? wg.wg_aanttick : wg.wg_tickaant2},
              wg);
    }
    awaitTickets(CycleState::SecondTicket);
}

void UnattendedCycle::cyclus_print2()
{
    const Weeg& wg = *run.record;
    const bool isFirst = wg.wg_type == WeegType::First;
    if (!run.tickets && wantsTicket(passage.card, wg) && !(isFirst && sysvar.prtbadge2afw))
        print({wg.wg_layout2, wg.wg_printer2, wg.wg_type, isFirst ? sysvar.tickaant21 : sysvar.tickaant22}, wg);
    awaitTickets(CycleState::Done);
}

void UnattendedCycle::cyclus_print_reload()
{
    if (const auto open = run.tickets ? std::nullopt : passage.openWeighing())
        print({sysvar.lybadge3.trimmed(), sysvar.prtbadge3.trimmed(), open->wg_type, open->wg_tickaant2}, *open);
    awaitTickets(CycleState::Refused);
}

void UnattendedCycle::print(Ticket ticket, const Weeg& wg)
{
    ticket.indicator = passage.n;
    run.tickets = printticket(ticket, wg);
    run.patience.allow(ticketPatience);
}

void UnattendedCycle::awaitTickets(CycleState next)
{
    if (run.tickets && !run.tickets->isDone() && !run.patience.hasPassed())
        return;
    if (run.tickets && !run.tickets->succeeded() && run.record)
        run.badgeinput_exitmessage = ticketFailed;
    run.tickets.reset();
    run.patience = {};
    go(next);
}

// The ends

/// The barrier stays down until a ticket on the indicator's printer is out.
bool UnattendedCycle::mayLeave()
{
    run.patience.allow(ticketPatience);
    if (gse[passage.n].Requests.code != IndicatorRequest::None && !run.patience.hasPassed()) {
        showNotice("Wait request doCyclus 10", 1s);
        run.pause = {};
        return false;
    }
    run.pause.allow(500ms);
    return run.pause.hasPassed();
}

void UnattendedCycle::finishDone()
{
    if (run.tickets && !run.tickets->failures().isEmpty())
        run.badgeinput_exitmessage = ticketFailed;
    outputs.weighingDone(row.direction == Richting::In);
    sayGoodbye("Badge Input.OK", "GSE Input.Ok");
    cyclus_end();
}

void UnattendedCycle::finishAbandoned()
{
    station.link.display({}, sysvar.dspinputvr);
    appl.set_screen_label(ScreenLine::Automatic, "Badge Input.Niet OK", row.badge);
    cyclus_end();
}

void UnattendedCycle::finishRefused()
{
    station.link.display({}, sysvar.dspinputvr);
    // Not through the request slot: another request there must not keep a vehicle shut in.
    station.lane.release(row.direction != Richting::In);
    if (run.badgeinput_exitmessage.isEmpty())
        run.badgeinput_exitmessage = passage.fromReader() ? "Badge Input.Niet OK" : "GSE Input.Niet OK";
    sayGoodbye({}, {});
    cyclus_end();
}

/// An exit message goes before the usual texts, and the operator sees it too.
void UnattendedCycle::sayGoodbye(const QString& onTerminal, const QString& onIndicator)
{
    const QString& message = run.badgeinput_exitmessage;
    reset();
    if (passage.fromKiosk())
        return;
    if (passage.fromReader()) {
        driver.sendToTerminal(BadgeRequest::CLR);
        driver.showOnTerminal(message.isEmpty() ? onTerminal : message);
    } else {
        driver.showError(message.isEmpty() ? onIndicator : message);
    }
    if (!message.isEmpty())
        appl.set_screen_label(ScreenLine::Automatic, message, row.badge);
}

void UnattendedCycle::cyclus_end()
{
    reset();
    row.running = false;
    go(CycleState::None);
    if (passage.fromKiosk())
        gse.BadgeTouchScreen = false;
    if (const auto record = std::exchange(run, {}).record)
        outputs.weighingStored(passage, isComplete(*record));
    outputs.cycleEnded();
}

} // namespace quendral

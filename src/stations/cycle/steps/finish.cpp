// The tickets, and the three ends of a cycle.

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "stations/cycle/unattended_cycle.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/rules/tickets/ticket.h"

namespace quendral {
namespace {

/// Longer than a printer's own time-out, which gives the better message.
constexpr Milliseconds ticketPatience = 45s;
constexpr auto ticketFailed = "Error.Ticket niet afgedrukt";

} // namespace

// Tickets

void UnattendedCycle::cyclus_print1()
{
    if (!run.tickets) {
        run.tickets = printSpooled(*run.record, {.unattended = true, .listsFailure = true});
        run.patience.allow(ticketPatience);
    }
    if (sysvar.newinstprtbadge)
        return go(CycleState::Done);
    awaitTickets(CycleState::SecondTicket);
}

/// The second ticket was spooled with the first, and has been awaited with it.
void UnattendedCycle::cyclus_print2()
{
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
    if (run.tickets && !run.tickets->succeeded())
        sendToOffice();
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
        showNotice(translated("Wait request doCyclus 10"), 1s);
        run.pause = {};
        return false;
    }
    run.pause.allow(500ms);
    return run.pause.hasPassed();
}

/// What the driver is told and where his tickets are agree: those that have not printed wait for him on the office's
/// list, and none of them comes out here once he has gone. The reload ticket is not spooled, and nothing is said of it.
void UnattendedCycle::sendToOffice()
{
    if (!run.record)
        return;
    if (!run.tickets->isDone())
        listTicketsOfGoneDriver(run.record->wg_code);
    run.badgeinput_exitmessage = ticketFailed;
}

void UnattendedCycle::finishDone()
{
    // Printing with a print setting does not wait: a ticket still on its way prints, or goes on the list if it fails.
    if (run.tickets && !run.tickets->failures().isEmpty())
        sendToOffice();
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
        driver.tellOutcomeOnTerminal(message.isEmpty() ? onTerminal : message);
    } else {
        driver.showError(message.isEmpty() ? onIndicator : message);
    }
    if (!message.isEmpty())
        appl.set_screen_label(ScreenLine::Automatic, message, row.badge);
}

void UnattendedCycle::cyclus_end()
{
    reset();
    m_bridge.release();
    row.running = false;
    row.waitsForBridge = false;
    go(CycleState::None);
    const Run ended = std::exchange(run, {});
    if (passage.fromKiosk()) {
        gse.BadgeTouchScreen = false;
        // A weighing that was not stored says so, with the reason where there is one.
        const QString why = ended.badgeinput_exitmessage.isEmpty() ? "_touchscreen.weging niet uitgevoerd"
                                                                   : ended.badgeinput_exitmessage;
        cycleServices.kioskOutcome(
            {.start = row.starts, .stored = ended.record.has_value(), .message = ended.record ? "" : driver.text(why)});
    }
    if (ended.record)
        outputs.weighingStored(passage, isComplete(*ended.record));
    outputs.cycleEnded();
}

void UnattendedCycle::tellKiosk(const QString& code)
{
    gse.TouchScreenMess = driver.text(code);
    cycleServices.kioskOutcome({.start = row.starts, .message = gse.TouchScreenMess});
}

} // namespace quendral

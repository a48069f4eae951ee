/*
 * Chooses the tickets of a weighing and hands them to the spool. The setting newinstprtbadge
 * decides between a print setting and the badge's ticket flags. cycleTickets has to run before the
 * weighing is saved, because it writes its choice into it, and spoolCycleTickets afterwards reads
 * the print setting from there.
 */
#include "stations/cycle/records/cycle_tickets.h"

#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "schema/codes/weighing.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/spool.h"

namespace quendral {
namespace {

bool wantsTicket(const Badges& card, const Weeg& wg)
{
    return wg.wg_type == WeegType::First ? card.bd_tick1 : card.bd_tick2;
}

} // namespace

QString badgePrintSetting(const Passage& passage, const Weeg& wg)
{
    const QString ofKiosk = passage.fromKiosk() ? sysvar.qerna_touchscreen_afdruk : QString();
    // The first setting that is not blank wins. The list is built before the loop starts, so the
    // weighing must already have its product.
    for (const QString& setting : {passage.card.bd_instprt, productOf(wg).av_instprt, ofKiosk}) {
        if (!isBlank(setting))
            return setting.trimmed();
    }
    return sysvar.newinstprtstdbadge.trimmed();
}

std::vector<Ticket> cycleTickets(const Passage& passage, Weeg& wg)
{
    if (sysvar.newinstprtbadge) {
        wg.wg_instprt = badgePrintSetting(passage, wg);
        return ticketsDue(wg.wg_instprt, wg);
    }
    return badgeTickets(passage.card, wg);
}

std::vector<Ticket> badgeTickets(const Badges& card, Weeg& wg)
{
    std::vector<Ticket> tickets;
    // A badge that wants no ticket of this weighing stops the second set as well.
    if (!wantsTicket(card, wg))
        return tickets;
    const bool isFirst = wg.wg_type == WeegType::First;
    if (!wg.wg_layout.isEmpty() && !wg.wg_printer.isEmpty()) {
        (isFirst ? wg.wg_tick1 : wg.wg_tick2) = true;
        // A complete weighing with wg_tickaant2 at 3 asks for 3 copies; with 0 it falls back on
        // wg_aanttick, which a first weighing uses anyway.
        tickets.push_back({wg.wg_layout, wg.wg_printer, wg.wg_type,
                           isFirst || wg.wg_tickaant2 == 0 ? wg.wg_aanttick : wg.wg_tickaant2});
    }
    // Does not depend on the first set having a layout and printer, and takes its number of copies
    // from the site's settings.
    if (!(isFirst && sysvar.prtbadge2afw) && !isBlank(wg.wg_layout2) && !isBlank(wg.wg_printer2))
        tickets.push_back({wg.wg_layout2, wg.wg_printer2, wg.wg_type, isFirst ? sysvar.tickaant21 : sysvar.tickaant22});
    return tickets;
}

void spoolCycleTickets(const Passage& passage, const Weeg& wg, const std::vector<Ticket>& tickets)
{
    spoolTickets(wg, tickets,
                 {.indicator = passage.n,
                  .setting = sysvar.newinstprtbadge ? wg.wg_instprt : QString(),
                  .ask = sysvar.newinstprtbadge && askBeforePrinting()});
}

} // namespace quendral

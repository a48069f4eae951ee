#include "stations/touch/touch_station.h"

// The save of a touch display's weighing, its tickets, and what the driver is told became of it.

#include "devices/frames/modbus.h"
#include "devices/frames/touch_frames.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/overgw.h"
#include "schema/produkt.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "stations/cycle/records/cycle_tickets.h"
#include "stations/cycle/unattended_cycle.h"
#include "weighing/rules/passage/weight_reader.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/rules/tickets/ticket.h"

#include <QApplication>

namespace quendral {
namespace {

using State = TouchStation::State;
using enum TouchField;

/// Longer than a printer's own time-out, which gives the better message.
constexpr Milliseconds ticketPatience = 45s;

QString drawn(const char* counter, int width)
{
    return NullLead(NieuwNummer(counter), width);
}

} // namespace

/// A weighing is stored once, as the weighing it is: the number of the open weighing is the cycle's only once the
/// server has it, so that a save that failed is tried again as the same first weighing.
void TouchStation::save()
{
    try {
        if (cycle().weighingNumber.isEmpty())
            return takeOutcome(storedOrInDoubt([this] { return saveFirst(); }));
        if (const auto outcome = saveSecond())
            takeOutcome(*outcome);
    } catch (const DbError& failure) {
        // Nothing of it is stored: it is saved again at the next ticks, until the server or the dossier takes it.
        waitToStore(failure);
    }
}

void TouchStation::takeOutcome(const SaveOutcome& outcome)
{
    if (outcome.inDoubt) {
        m_inDoubt = outcome;
        return waitToStore(*outcome.inDoubt);
    }
    cycle().weighingNumber = outcome.record->wg_nr;
    m_bridge.releaseWeighed(m_reading.stay);
    m_weighed = true;
    m_printsSecondWeighing = outcome.isSecond;
    setState(State::FirstTicket);
}

void TouchStation::waitToStore(const DbError& failure)
{
    if (state() == State::AwaitServer)
        return;
    m_storeRefused = !dynamic_cast<const ConnectionLostError*>(&failure);
    if (!m_storeRefused) {
        logError(failure.message());
        showNotice(translated("Touchdisplay %1 wacht op de databankserver om de weging te bewaren").arg(TS));
        tellWaiting();
    } else {
        // Such as a full disk: the operator can mend it while the driver waits.
        reportFailure(failure);
        tellWaiting("_brasset.weging wacht");
    }
    setState(State::AwaitServer);
}

bool TouchStation::isInDoubt() const
{
    return m_inDoubt || m_overweightInDoubt;
}

void TouchStation::tellWaiting(const QString& code)
{
    if (std::exchange(m_outcomeOwed, true))
        return;
    const CodeFuncRTU frames(TS);
    send(frames.WAD(MELD1, KiesTaal(cycle().language, code)));
    send(frames.WAD(MELD2, KiesTaal(cycle().language, "_brasset.even geduld")));
    send(frames.WAD(MELD3, {}));
    send(frames.SLS(regs().ts_scmeld));
    send(frames.SHS());
}

/// Until the server answers: a save that failed is tried again, and one in doubt is asked after.
void TouchStation::awaitServer()
{
    if (m_overweightInDoubt) {
        std::optional<bool> isStored;
        try {
            isStored = commitOutcome(*m_overweightInDoubt);
        } catch (const ConnectionLostError&) {
        }
        if (!isStored)
            return;
        m_overweightInDoubt.reset();
        m_overweightLogged = *isStored;
    }
    if (!m_inDoubt)
        return save();
    const auto settled = settle(*m_inDoubt);
    if (!settled)
        return;
    const QString code = std::exchange(m_inDoubt, std::nullopt)->record->wg_code;
    if (settled->record)
        return takeOutcome(*settled);
    reportFailure(ConnectionLostError(
        translated("Weging %1 is niet bewaard: de verbinding met de databankserver viel weg").arg(code)));
    message("_brasset.weging niet bewaard", State::End, KiesTaal(cycle().language, "Error.Ga naar bureau"));
}

/// The driver who read that his weighing waited learns that it is stored, with its number.
void TouchStation::tellOutcome()
{
    if (!m_outcomeOwed)
        return setState(State::End);
    tellStored(cycle().weighingNumber);
}

void TouchStation::tellStored(const QString& number)
{
    message("_brasset.weging bewaard", State::End, KiesTaal(cycle().language, "_brasset.weegnr") + ' ' + number);
    m_outcomeOwed = true;
}

SaveOutcome TouchStation::saveFirst()
{
    TouchCycle& row = cycle();
    const auto card = find(Badges::badgenr, row.badge).value_or(Badges());
    const Aanduid& indicator = gse.Regs(regs().ts_aanduider);
    Weeg2 wg;
    wg.wg_code = drawn("WGN", 8);
    wg.wg_datum = m_reading.date;
    wg.wg_badge = row.badge;
    wg.wg_wg1a = row.weight;
    wg.wg_wg1anr = drawn("WGI", 6);
    wg.wg_wg1auur = m_reading.time;
    wg.wg_wg1adat = m_reading.date;
    wg.wg_type = WeegType::First;
    wg.wg_status = WeegStatus::Open;
    wg.wg_wgstatus = 1;
    // Numbers that are taken are passed over and not given back.
    do
        wg.wg_nr = drawn("WEG", weighingNumberWidth);
    while (exists(Weeg::nr, wg.wg_nr) || exists(Weeg2::nr, wg.wg_nr));
    wg.wg_nrok = true;

    const auto product = find(Produkt::code, row.product);
    wg.wg_prod = product ? product->pro_cod : QString();
    wg.wg_prnam = product ? product->pro_naam : QString();
    const auto transporter = find(Transp::code, row.transporter.trimmed());
    wg.wg_trsp = transporter ? transporter->tr_cod : QString();
    wg.wg_trnam = transporter ? transporter->tr_naam : QString();
    const auto customer = find(Klpx::code, row.customer.trimmed());
    wg.wg_klt = customer ? customer->kl_cod : QString();
    wg.wg_klnam = customer ? customer->kl_nam : QString();
    const auto destination = find(Bestem::code, row.destination.trimmed());
    wg.wg_bestem = destination ? destination->bs_code : QString();
    wg.wg_bswerf = destination ? destination->bs_werf : QString();

    const bool atIndicator = sysvar.prtgse;
    wg.wg_printer = atIndicator ? indicator.ad_printer : sysvar.prtbadge4;
    wg.wg_layout = atIndicator && !indicator.ad_ticket.isEmpty() ? indicator.ad_ticket : sysvar.lybadge4;
    wg.wg_printer2 = sysvar.prtbadge2;
    wg.wg_layout2 = sysvar.lybadge2;
    wg.wg_printer3 = sysvar.prtbadge3;
    wg.wg_layout3 = sysvar.lybadge3;

    wg.wg_nrplaat = row.plate;
    wg.wg_aanttick = card.bd_tickaant;
    wg.wg_tickaant2 = card.bd_tickaant2;
    wg.wg_taal = card.bd_taal;
    wg.wg_soort = card.bd_soort;
    wg.wg_info1 = card.bd_info1;

    // A typed name replaces the code.
    if (transporter)
        wg.wg_info0 = wg.wg_trnam;
    else
        wg.wg_info0 = row.transporter.trimmed();
    if (row.customerName.trimmed().isEmpty())
        wg.wg_info3 = wg.wg_klnam;
    else {
        wg.wg_info3 = row.customerName.trimmed();
        wg.wg_klt.clear();
        wg.wg_klnam.clear();
    }
    if (row.destinationName.trimmed().isEmpty())
        wg.wg_info4 = wg.wg_bswerf;
    else {
        wg.wg_info4 = row.destinationName.trimmed();
        wg.wg_bestem.clear();
        wg.wg_bswerf.clear();
    }
    const std::vector<Ticket> tickets = ticketsOf(wg);
    insert(wg);
    spoolTickets(wg, tickets, {.indicator = regs().ts_aanduider});
    return {.record = wg};
}

std::optional<SaveOutcome> TouchStation::saveSecond()
{
    TouchCycle& row = cycle();
    auto wg = find(Weeg2::nr, row.weighingNumber);
    if (!wg || wg->wg_status == WeegStatus::Complete) {
        message("_brasset.ongeldig weegnr", State::ShowWeighingNumber);
        return std::nullopt;
    }
    const Decimal first = wg->wg_wg1a + wg->wg_wg1b;
    // A driver who asked for his first weighing again, with the weight of his stored one still on the bridge, retries
    // a first weighing that the program stored before it stopped: he is told so, and his second waits for his return.
    if (m_offeredOpen && isEmptyBridge(regs().ts_aanduider, row.weight - first)) {
        tellStored(wg->wg_nr);
        return std::nullopt;
    }
    const auto card = find(Badges::badgenr, wg->wg_badge);
    if (card && card->bd_maxbrut != 0 && row.weight > card->bd_maxbrut) {
        if (!m_overweightLogged)
            logOverweight(*wg, std::max(first, row.weight));
        showNotice(
            QStringList{translated("Overgewicht !! "), "badge " + wg->wg_badge,
                        "klant " + (wg->wg_klnam.trimmed().isEmpty() ? wg->wg_info3 : wg->wg_klnam.trimmed()),
                        "transporteur " + (wg->wg_trnam.trimmed().isEmpty() ? wg->wg_info0 : wg->wg_trnam.trimmed())}
                .join('\n'));
        QApplication::beep();
        message("_brasset.overgewicht", State::End);
        return std::nullopt;
    }
    return storedOrInDoubt([&] { return complete(*wg); });
}

/// Once per cycle: a log whose commit's answer was lost is asked after, and written again only when it is not stored.
void TouchStation::logOverweight(const Weeg2& wg, Decimal gross)
{
    Overgw over;
    over.ov_datum = m_reading.date;
    over.ov_tijd = m_reading.time;
    over.ov_badge = wg.wg_badge;
    over.ov_weegnr = wg.wg_nr;
    over.ov_bruto = gross;
    try {
        transaction([&] { insert(over); });
    } catch (const CommitInDoubtError& doubt) {
        m_overweightInDoubt = doubt;
        throw;
    }
    m_overweightLogged = true;
}

SaveOutcome TouchStation::complete(Weeg2& wg)
{
    const TouchCycle& row = cycle();
    const Decimal first = wg.wg_wg1a + wg.wg_wg1b;
    const Decimal tare = std::min(first, row.weight), gross = std::max(first, row.weight);
    const Aanduid& indicator = gse.Regs(regs().ts_aanduider);
    const bool atIndicator = sysvar.prtgse;
    wg.wg_printer = atIndicator ? indicator.ad_printer : sysvar.prtbadge;
    wg.wg_layout = atIndicator && !indicator.ad_ticket.isEmpty() ? indicator.ad_ticket : sysvar.lybadge;
    wg.wg_wg2a = row.weight;
    wg.wg_wg2b = 0;
    wg.wg_wg2anr = drawn("WGI", 6);
    wg.wg_wg2auur = m_reading.time;
    wg.wg_wg2adat = m_reading.date;
    wg.wg_type = WeegType::Second;
    wg.wg_wgstatus = 2;
    wg.wg_status = WeegStatus::Complete;
    wg.wg_tarra = tare + wg.wg_wgcont;
    wg.wg_bruto = gross;
    wg.wg_netto = gross - tare - wg.wg_wgcont;
    wg.wg_netres = wg.wg_netto;
    const std::vector<Ticket> tickets = ticketsOf(wg);
    update(wg);
    spoolTickets(wg, tickets, {.indicator = regs().ts_aanduider});
    // In the same transaction, so that a failure cannot copy it twice.
    if (sysvar.autoimportdirect)
        appl.insert_weeg(wg);
    return {.record = wg, .isSecond = true};
}

/// The tickets of the cycle's card, stored with the weighing in its transaction so that none is lost.
std::vector<Ticket> TouchStation::ticketsOf(Weeg2& wg) const
{
    const auto card = find(Badges::badgenr, cycle().badge);
    if (!card)
        return {};
    std::vector<Ticket> tickets = badgeTickets(*card, wg);
    // Here the second set marks the weighing too.
    if (!tickets.empty())
        (wg.wg_type == WeegType::Second ? wg.wg_tick2 : wg.wg_tick1) = true;
    return tickets;
}

/// After the commit: the panel is reset only once the printers have the tickets, or have given up on them.
void TouchStation::awaitTickets()
{
    if (!m_tickets) {
        std::optional<Weeg2> wg;
        try {
            wg = find(Weeg2::nr, cycle().weighingNumber);
        } catch (const ConnectionLostError& lost) {
            // Stored, and its tickets with it: they print once the server is back.
            if (!m_outcomeOwed)
                logError(lost.message());
            return tellWaiting();
        }
        m_tickets = wg ? printSpooled(*wg, {.unattended = true}) : Job();
        m_ticketPatience.allow(ticketPatience);
    }
    if (!m_tickets->isDone() && !m_ticketPatience.hasPassed())
        return;
    m_tickets.reset();
    m_ticketPatience = {};
    setState(State::SecondTicket);
}

} // namespace quendral

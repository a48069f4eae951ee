#include "weighing/rules/tickets/spool.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"
#include "schema/tktspool.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "weighing/rules/tickets/print_queue.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/routes.h"
#include "weighing/rules/tickets/spool_journal.h"

#include <ranges>
#include <set>

namespace quendral {
namespace {

/// How often what is due from before is tried again, such as a ticket whose printer was away.
constexpr Milliseconds sweepInterval = 30s;
/// How long the sweep leaves a ticket that was stored here to its weighing's own steps.
constexpr std::chrono::seconds freshness = 2min;

/// A ticket on its way to its printer.
struct Flight {
    QString code;
    int indicator = 0;
    Job printing{};
    /// Nobody waits for it to be tried again: if it fails, it goes on the office's list.
    bool listsFailure = false;
    /// It is on that list already, where its driver was sent for it, whatever its printer does now.
    bool isListed = false;
};

struct Spool {
    void sweep();
    void print(const Tktspool& row, Weeg& wg, const Job& job, const SpooledPrint& how = {});
    /// Never raises: it is called where a ticket ends, which may be a line's tick.
    bool mark(RowId id, const QString& code, int state, const QString& reason = {});
    /// Puts it on the office's list, now or once the dossier can be told.
    void list(RowId id, const QString& code, const QString& reason);
    /// Marks it printed, now or once the dossier can be told.
    void printed(RowId id, const QString& code);
    /// What the dossier could not be told, kept until it can.
    void owe(OwedMark mark);
    /// Tells the dossier what it could not be told when the ticket ended.
    void catchUp();

    std::map<RowId, Flight> inFlight;
    /// Those whose printer failed: they stay due, and are tried again.
    std::map<RowId, int> failed;
    /// What the dossier could not be told yet, and is also kept beside it (spool_journal.h). Printed: it is never
    /// printed again. Bound for the office's list: the driver was sent there for it, so it is not printed meanwhile.
    std::map<RowId, OwedMark> owed;
    std::unique_ptr<Timer> sweeper;
    /// The weighings whose tickets were stored here and have not been handed to printSpooled() yet.
    std::set<QString> spooledHere;
};

/// Never destroyed: a ticket that is still on its way when the program ends is let go by its printer's queue, which
/// may outlive any static of this file, and it then looks for the spool.
Spool& spool()
{
    static Spool* const instance = new Spool;
    return *instance;
}

bool isBusy(const Tktspool& row)
{
    const auto flight = spool().inFlight.find(row.rowId());
    return (flight != spool().inFlight.end() && flight->second.code == row.ts_wgcode) ||
           spool().owed.contains(row.rowId());
}

Ticket ticketOf(const Tktspool& row)
{
    return {.layout = row.ts_layout,
            .printer = row.ts_printer,
            .type = row.ts_type,
            .copies = row.ts_aantal,
            .indicator = row.ts_aanduider};
}

/// What this workstation has still to print. Few tickets are due at a time on all workstations together, so these
/// need no index beside that of the status: one more would be written in the transaction of every weighing.
Cursor<Tktspool> dueHere()
{
    return Cursor(Tktspool::status).range(SpoolState::Due).where(col(&Tktspool::ts_machine) == appl.machine);
}

std::vector<Tktspool> dueOf(const QString& code)
{
    std::vector<Tktspool> rows = dueHere().where(col(&Tktspool::ts_wgcode) == code).all();
    std::ranges::sort(rows, {}, &Tktspool::rowId);
    return rows;
}

/// The weighing as it is now; a buffered one may have moved on into `weeg`.
std::optional<Weeg> weighingOf(const Tktspool& row)
{
    if (row.ts_buffer) {
        if (auto buffered = find(Weeg2::code, row.ts_wgcode))
            return *buffered;
    }
    if (auto stored = find(Weeg::code, row.ts_wgcode))
        return *stored;
    return std::nullopt;
}

bool isTooOld(const Tktspool& row)
{
    return now() - row.ts_aangemaakt > std::chrono::minutes(std::max(sysvar.ticket_minuten_geldig, 0));
}

/// A ticket of the weighing's first part that is still due when the second is stored would print the second's
/// weights: it goes on the office's list instead.
bool listIfOutdated(const Tktspool& row, const Weeg& wg)
{
    if (row.ts_type == wg.wg_type)
        return false;
    spool().mark(row.rowId(), row.ts_wgcode, SpoolState::Unprinted, translated("De weging is intussen verder gewogen"));
    return true;
}

bool Spool::mark(RowId id, const QString& code, int state, const QString& reason)
{
    try {
        transaction([&] {
            auto row = findById<Tktspool>(id);
            // A ticket that has been printed stays so, whatever was known of it before.
            if (!row || row->ts_wgcode != code || (row->ts_status == SpoolState::Printed && state != row->ts_status))
                return;
            row->ts_status = state;
            if (state == SpoolState::Printed)
                row->ts_afgedrukt = now();
            if (!reason.isEmpty())
                row->ts_melding = reason.left(100);
            update(*row, OnConflict::Overwrite);
        });
        failed.erase(id);
        return true;
    } catch (const std::exception& failure) {
        reportFailure(failure);
        return false;
    }
}

void Spool::list(RowId id, const QString& code, const QString& reason)
{
    if (!mark(id, code, SpoolState::Unprinted, reason))
        owe({.id = id, .code = code, .state = SpoolState::Unprinted, .reason = reason});
}

void Spool::printed(RowId id, const QString& code)
{
    if (!mark(id, code, SpoolState::Printed))
        owe({.id = id, .code = code, .state = SpoolState::Printed});
}

void Spool::owe(OwedMark owedMark)
{
    // Before the driver hears where his ticket is: a kill from then on forgets nothing.
    keepOwedMark(owedMark);
    owed[owedMark.id] = std::move(owedMark);
}

void Spool::catchUp()
{
    for (auto at = owed.begin(); at != owed.end();) {
        const OwedMark& owedMark = at->second;
        if (!mark(owedMark.id, owedMark.code, owedMark.state, owedMark.reason)) {
            ++at;
            continue;
        }
        forgetOwedMark(owedMark.id);
        at = owed.erase(at);
    }
}

void Spool::print(const Tktspool& row, Weeg& wg, const Job& job, const SpooledPrint& how)
{
    Ticket ticket = ticketOf(row);
    ticket.preview = how.preview;
    const RowId id = row.rowId();
    const QString code = row.ts_wgcode;
    const Job printing;
    inFlight[id] = {
        .code = code, .indicator = row.ts_aanduider, .printing = printing, .listsFailure = how.listsFailure};

    std::optional<Job::Task> first = printing.addTask();
    const auto atOnce = std::make_shared<bool>(true);
    printing.whenDone([this, id, code, atOnce, owner = job.addTask()](const QStringList& failures) {
        const auto flight = inFlight.find(id);
        const Flight ended = flight == inFlight.end() ? Flight() : std::move(flight->second);
        if (flight != inFlight.end())
            inFlight.erase(flight);
        if (!failures.isEmpty())
            owner.noteFailure(failures.join(' '));
        if (ended.isListed)
            return;
        if (failures.isEmpty())
            return printed(id, code);
        // A ticket that is refused at once cannot print as it is, and goes on the list; one whose printer did not
        // take it stays due, unless nobody waits for it to be tried again.
        if (*atOnce || ended.listsFailure)
            list(id, code, failures.join(' '));
        else
            failed[id] = ended.indicator;
    });
    first->attempt([&] {
        if (!row.ts_instprt.isEmpty())
            notePrint(ticket, row.ts_instprt, wg);
        printticket(ticket, wg, printing);
    });
    first.reset();
    *atOnce = false;
}

/// Marks what could not be marked, lists what is too old, and prints what is left in order, without asking anyone.
void Spool::sweep()
{
    if (sweeper->interval() != sweepInterval)
        sweeper->start(sweepInterval);
    catchUp();
    try {
        std::vector<Tktspool> due = dueHere().all();
        std::ranges::sort(due, {}, &Tktspool::rowId);
        for (Tktspool& row : due) {
            // A ticket that was just stored here is printed by its weighing's own steps.
            if (isBusy(row) || (spooledHere.contains(row.ts_wgcode) && now() - row.ts_aangemaakt < freshness))
                continue;
            auto wg = weighingOf(row);
            if (!wg)
                mark(row.rowId(), row.ts_wgcode, SpoolState::Unprinted, translated("De weging bestaat niet meer"));
            else if (listIfOutdated(row, *wg))
                continue;
            else if (row.ts_vragen || isTooOld(row))
                mark(row.rowId(), row.ts_wgcode, SpoolState::Unprinted,
                     translated("Niet afgedrukt zolang het ticket geldig was"));
            else
                print(row, *wg, Job());
        }
    } catch (const std::exception& failure) {
        // A lost server reads the same in every tick: the log and the user are told whose it was.
        reportFailure(failure, translated("Tickets die nog af te drukken zijn"));
    }
}

Job printNow(const QString& code, Weeg& wg, const SpooledPrint& how)
{
    const Job job;
    for (const Tktspool& row : dueOf(code)) {
        if (isBusy(row) || listIfOutdated(row, wg))
            continue;
        if (row.ts_vragen && !how.unattended && !agreesToPrint(wg)) {
            spool().mark(row.rowId(), code, SpoolState::Declined);
            continue;
        }
        spool().print(row, wg, job, how);
    }
    return job;
}

} // namespace

void spoolTickets(const Weeg& wg, const std::vector<Ticket>& tickets, const SpoolOptions& options)
{
    if (!inTransaction())
        throw std::logic_error("Tickets are spooled in the transaction of their weighing");
    const DateTime moment = now();
    if (!tickets.empty())
        spool().spooledHere.insert(wg.wg_code);
    for (const Ticket& ticket : tickets) {
        Tktspool row;
        row.ts_wgcode = wg.wg_code;
        row.ts_buffer = wg.table().name() == Weeg2::staticTable().name();
        row.ts_nrplaat = wg.wg_nrplaat;
        row.ts_wgnr = wg.wg_nr;
        row.ts_instprt = options.setting;
        row.ts_layout = ticket.layout;
        row.ts_printer = ticket.printer;
        row.ts_type = ticket.type;
        row.ts_aantal = ticket.copies;
        row.ts_aanduider = options.indicator;
        row.ts_machine = appl.machine;
        row.ts_vragen = options.ask;
        row.ts_aangemaakt = moment;
        row.ts_status = SpoolState::Due;
        insert(row);
    }
}

Job printSpooled(Weeg& wg, const SpooledPrint& how)
{
    assertNoTransaction();
    const QString code = wg.wg_code;
    if (how.unattended && askBeforePrinting()) {
        spool().spooledHere.erase(code);
        // The questions wait for the operator, in turn with the other tickets that ask.
        const Job job;
        queueTicket("operator", job.addTask(), [code, wg, job, how]() mutable {
            for (const Tktspool& row : dueOf(code)) {
                if (isBusy(row) || listIfOutdated(row, wg))
                    continue;
                if (!row.ts_vragen || agreesToPrint(wg))
                    spool().print(row, wg, job, how);
                else
                    spool().mark(row.rowId(), code, SpoolState::Declined);
            }
            return true;
        });
        return job;
    }
    // Only once its tickets are read: a weighing whose steps try again after a failure prints them itself.
    Job job;
    try {
        job = printNow(code, wg, how);
    } catch (const std::exception&) {
        if (how.isLastTry)
            spool().spooledHere.erase(code);
        throw;
    }
    spool().spooledHere.erase(code);
    return job;
}

void listTicketsOfGoneDriver(const QString& code)
{
    Spool& s = spool();
    const QString reason = translated("De chauffeur werd ervoor naar het bureau gestuurd");
    for (auto& [id, flight] : s.inFlight) {
        if (flight.code != code || std::exchange(flight.isListed, true))
            continue;
        s.list(id, code, reason);
        flight.printing.withdraw();
    }
    withdrawSerialTickets();
    // Those that wait for the operator's answer, which would print them after the driver has gone.
    try {
        for (const Tktspool& row : dueOf(code)) {
            if (!isBusy(row))
                s.list(row.rowId(), code, reason);
        }
    } catch (const std::exception& failure) {
        reportFailure(failure, translated("Tickets die nog af te drukken zijn"));
    }
}

void startTicketSpool()
{
    Spool& s = spool();
    if (s.sweeper)
        return;
    // What an earlier copy on this workstation could not tell the dossier, whether it stopped or was killed.
    for (OwedMark& owedMark : owedMarks())
        s.owed[owedMark.id] = std::move(owedMark);
    s.sweeper = std::make_unique<Timer>([&s] { s.sweep(); });
    // Soon, but from a timer, as a lane's work is.
    s.sweeper->start(1s);
}

void stopTicketSpool()
{
    Spool& s = spool();
    // What the dossier is still owed then waits beside it for the next start.
    if (s.sweeper)
        s.catchUp();
    s.sweeper.reset();
    s.spooledHere.clear();
    s.inFlight.clear();
    s.failed.clear();
    s.owed.clear();
}

std::vector<Tktspool> unprintedTickets()
{
    std::vector<Tktspool> rows = Cursor(Tktspool::status).range(SpoolState::Unprinted).all();
    std::ranges::sort(rows, std::greater{}, &Tktspool::rowId);
    return rows;
}

Job reprintUnprinted(const Tktspool& ticket)
{
    const Job job;
    auto wg = weighingOf(ticket);
    if (!wg) {
        job.addTask().fail(Error(translated("De weging bestaat niet meer")));
        return job;
    }
    spool().print(ticket, *wg, job);
    return job;
}

QString ticketsWaiting(int indicator)
{
    const auto waiting =
        std::ranges::count_if(spool().inFlight,
                              [&](const auto& flight) { return flight.second.indicator == indicator; }) +
        std::ranges::count(spool().failed | std::views::values, indicator);
    if (waiting == 0)
        return {};
    return waiting == 1 ? translated("1 ticket wacht op de printer")
                        : translated("%1 tickets wachten op de printer").arg(waiting);
}

} // namespace quendral

/*
 * Looks up a print setting by its code and turns it into the tickets that a weighing has to print.
 * KindSetting reads the setting for one kind of weighing by building field names, and both the
 * filling of a weighing and the listing of its tickets go through it. When printing, each ticket
 * in turn is agreed by the operator, noted in the weighing and its row, and only then handed to
 * printticket(). An unknown setting yields no tickets and leaves printer, layout and copies as
 * they were in setPrt() and setPrt2().
 */
#include "weighing/rules/tickets/print_settings.h"

#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/prttkt.h"
#include "schema/weeg.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/tickets/print_queue.h"
#include "weighing/rules/tickets/ticket.h"

namespace quendral {
namespace {

// Counted from kind 1, so that kind 2 gives "af".
constexpr Series<const char*, 4> kindPrefixes{{"av", "af", "it", "dd"}};

/// What a setting says for one kind of weighing; blank for an unknown kind.
struct KindSetting {
    // Only a reference: the row that was found must outlive this object.
    const Prttkt& setting;
    int soort;

    Value get(const QString& role, int number) const
    {
        // The range is checked here because printSettingField() uses the kind as an index as it
        // comes.
        return kindPrefixes.has(soort) ? setting.get(printSettingField(soort, role, number)) : Value();
    }
    // The type becomes part of a field name, so it is checked first: type 2 of kind 1 reads
    // `pt_avprttk2`.
    bool printsAt(int type) const { return isWeighingType(type) && get("prttk", type).logical(); }
    Ticket print(int n) const
    {
        return {.layout = get("tk", n).text(), .printer = get("prt", n).text(), .copies = get("aant", n).integer()};
    }
};

void takeOver(const Ticket& print, Weeg& wg)
{
    wg.wg_layout = print.layout;
    wg.wg_printer = print.printer;
    wg.wg_aanttick = print.copies;
}

void takeFirstPrint(const KindSetting& kind, Weeg& wg)
{
    takeOver(kind.print(1), wg);
    wg.wg_tick1 = kind.printsAt(WeegType::First);
    wg.wg_tick2 = kind.printsAt(WeegType::Second);
    wg.wg_tick3 = kind.printsAt(WeegType::Preparatory);
}

/// A number that is on paper must be in the row: another copy of the weighing may have drawn it already.
void notePrint(const Ticket& print, const QString& counter, bool isReprint, Weeg& wg)
{
    // Works on a copy without the caller's unsaved changes, so that these are not written along
    // with the print.
    Weeg row = wg;
    row.revertChanges();
    transaction([&] {
        Weeg current = row;
        // Read again inside the transaction, into a second copy, to see a number that was stored
        // since the weighing was loaded.
        const bool isStored = !row.isNew() && reread(current);
        // A number in the stored row wins over drawing a new one; a weighing that already has one
        // keeps it.
        if (!counter.isEmpty() && isBlank(wg.wg_wg1anr))
            row.wg_wg1anr = isStored && !current.wg_wg1anr.isEmpty() ? current.wg_wg1anr : drawCode(counter, 6);
        if (!isReprint)
            takeOver(print, row);
        // A weighing without a row gets its number and print in memory only.
        if (isStored)
            update(row, OnConflict::Overwrite);
    });
    // The caller's weighing is touched only after the transaction, so one that raises leaves it as
    // it was.
    if (!counter.isEmpty() && isBlank(wg.wg_wg1anr))
        wg.wg_wg1anr = row.wg_wg1anr;
    takeOver(print, wg);
    // The weighing keeps its own changes, and learns that what was written is no longer among them.
    row.copyFrom(wg);
    wg = row;
}

// The flag for the type holds for all prints of the kind together, while each print must also have
// a layout, a printer and at least one copy. With prints 1 and 3 filled in and print 2 without a
// printer, the result is 1 and 3, in that order.
std::vector<Ticket> ticketsDue(const Prttkt& setting, const Weeg& wg, int type)
{
    const KindSetting kind{setting, wg.wg_soort};
    std::vector<Ticket> due;
    for (int n = 1; n <= printsPerKind && kind.printsAt(type); ++n) {
        Ticket print = kind.print(n);
        print.type = type;
        if (!print.layout.isEmpty() && !print.printer.isEmpty() && print.copies > 0)
            due.push_back(print);
    }
    return due;
}

bool operatorAgrees(const Weeg& wg)
{
    return !sysvar.asktoprint ||
           confirm(KiesTaal("Weeg.Ticket afdrukken ?") + " [ N = " + wg.wg_netto.toString(0) + " kg ]");
}

void printAll(const QString& code, Weeg& wg, const TicketOptions& options, const Job& job)
{
    const auto setting = find(Prttkt::code, code);
    if (!setting)
        return;
    // The default of 0 in the options falls back to the weighing's own type.
    const int type = isWeighingType(options.type) ? options.type : wg.wg_type;
    for (const Ticket& print : ticketsDue(*setting, wg, type)) {
        // A refusal skips this ticket alone: nothing is noted and no number is drawn for it, and
        // the next one is still asked.
        if (!operatorAgrees(wg))
            continue;
        notePrint(print, setting->pt_wg1acode, options.reprint, wg);
        printticket(
            {print.layout, print.printer, type, print.copies, options.indicator, options.pdfFile, options.preview}, wg,
            job);
    }
}

} // namespace

QString printSettingField(int soort, const QString& role, int number)
{
    return QString("pt_") + kindPrefixes[soort] + role + QString::number(number);
}

void setPrt(const QString& setting, Weeg& wg, int soort)
{
    const auto found = find(Prttkt::code, setting);
    if (!found)
        return;
    takeFirstPrint({*found, soort != 0 ? soort : wg.wg_soort}, wg);
    if (found->pt_firma != 0)
        wg.wg_firma = found->pt_firma;
    // The setting can switch this flag on but never off.
    wg.wg_wgm3 = wg.wg_wgm3 || found->pt_m3;
}

void setPrt2(const QString& setting, Weeg& wg)
{
    if (const auto found = find(Prttkt::code, setting))
        takeFirstPrint({*found, wg.wg_soort}, wg);
}

bool setPrinterProd(const QString& product, Weeg& wg)
{
    if (!sysvar.prtinstprod)
        return false;
    const Product own = productOf(wg.wg_soort, product);
    if (sysvar.newinstprt) {
        if (!own.av_instprt.isEmpty()) {
            wg.wg_instprt = own.av_instprt;
            setPrt(own.av_instprt, wg);
        }
        // False even when setPrt() has just filled the weighing: the result speaks only of the
        // fields taken one by one below.
        return false;
    }
    bool changed = false;
    // A blank or zero in the product leaves the field alone, and an equal value does not count as
    // a change. Copies going from 1 to 2 do; a product with 0 copies keeps the 1.
    const auto takeIfFilled = [&changed]<typename T>(T& field, const T& value) {
        if (value != T() && std::exchange(field, value) != value)
            changed = true;
    };
    takeIfFilled(wg.wg_printer, own.av_printer);
    takeIfFilled(wg.wg_layout, own.av_ticket);
    takeIfFilled(wg.wg_aanttick, own.av_tickets);
    return changed;
}

std::vector<Ticket> ticketsDue(const QString& setting, const Weeg& wg)
{
    const auto found = find(Prttkt::code, setting);
    return found ? ticketsDue(*found, wg, wg.wg_type) : std::vector<Ticket>();
}

bool askBeforePrinting()
{
    return sysvar.asktoprint;
}

bool agreesToPrint(const Weeg& wg)
{
    return operatorAgrees(wg);
}

void notePrint(const Ticket& print, const QString& setting, Weeg& wg)
{
    // With an unknown setting the counter is empty: no number is drawn, but the print is still
    // noted.
    const auto found = find(Prttkt::code, setting);
    notePrint(print, found ? found->pt_wg1acode : QString(), false, wg);
}

Job prtTickets(const QString& setting, Weeg& wg, const TicketOptions& options)
{
    const Job job;
    if (options.unattended && sysvar.asktoprint) {
        // This step runs after the call has returned, so it holds its own weighing, options and
        // job. It returns true at its first turn, as printAll() goes through all the tickets in
        // one go.
        queueTicket("operator", job.addTask(), [setting, wg, options, job]() mutable {
            printAll(setting, wg, options, job);
            return true;
        });
    } else {
        job.addTask().attempt([&] { printAll(setting, wg, options, job); });
    }
    return job;
}

} // namespace quendral

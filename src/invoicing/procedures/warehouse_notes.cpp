/*
 * Moves order lines onto warehouse notes and turns such a note into a delivery note or an invoice.
 * The link between both directions is kept on the order line: reserve() fills do_magnr and
 * do_leveren, and fromWarehouseNote() finds the lines by that number, delivers that quantity and
 * clears the number again. Both directions do their writing in one transaction that claims the
 * counters before it draws a number. Printing waits until that transaction has ended, so a note or
 * document that was rolled back is not printed.
 */
#include "invoicing/procedures/warehouse_notes.h"

#include "invoicing/form_names.h"
#include "invoicing/procedures/order_documents.h"
#include "invoicing/procedures/order_lines.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_magpx.h"

namespace quendral {
namespace {

// A line with a quantity of zero or less, or with a note number already filled in, is left alone.
// This test keeps a line from being reserved on two notes.
bool isFree(const F_dopx& line)
{
    return line.do_nulev > Decimal() && isBlank(line.do_magnr);
}

// Draws a number, so it must run inside the transaction, after claimCounters(). The delivery
// address goes along for notes by customer, not for the note of a single order.
QString newNote(const F_hopx& order, bool withAddress)
{
    F_magpx note;
    note.mg_code = NewDoc("MAG");
    note.mg_dat = today();
    note.mg_klt = order.ho_klt;
    note.mg_naam = order.ho_naam;
    if (withAddress)
        note.mg_levad = order.ho_levad;
    insert(note);
    return note.mg_code;
}

// Copies the quantity as it is now: fromWarehouseNote() delivers do_leveren, so a later change of
// do_nulev does not alter what the note delivers.
void reserve(F_dopx& line, const QString& note)
{
    line.do_magnr = note;
    line.do_leveren = line.do_nulev;
    update(line);
}

/// The header of a document made of a warehouse note. Unlike the order that made it, it keeps the global discount.
constexpr FieldCopy noteHeader[] = {
    {"klt"},     {"bvw"},   {"ref"},   {"srt"},   {"mnt"},   {"imp"},   {"omr"},   {"naam"},  {"lvw"},
    {"kkon"},    {"agent"}, {"agcom"}, {"taal"},  {"bh"},    {"stbtw"}, {"stimp"}, {"stkom"}, {"fisk"},
    {"fiskbtw"}, {"pj"},    {"trans"}, {"levad"}, {"bruto"}, {"netto"}, {"colli"}, {"pal"},   {"glkort"},
};

// The same fields as noteHeader except "ref"; toInvoice sets headingWithReference instead.
constexpr FieldCopy invoiceHeader[] = {
    {"klt"},   {"bvw"},   {"srt"},   {"mnt"},   {"imp"},   {"omr"},   {"naam"},  {"lvw"},    {"kkon"},
    {"agent"}, {"agcom"}, {"taal"},  {"bh"},    {"stbtw"}, {"stimp"}, {"stkom"}, {"fisk"},   {"fiskbtw"},
    {"pj"},    {"trans"}, {"levad"}, {"bruto"}, {"netto"}, {"colli"}, {"pal"},   {"glkort"},
};

const OrderConversion toNote{
    .made = MadeDocument::DeliveryNote, .header = noteHeader, .description = "LEVERINGSBON VAN BESTELLING "};

const OrderConversion toInvoice{.made = MadeDocument::Invoice,
                                .header = invoiceHeader,
                                .description = "FACTUUR VAN BESTELLING ",
                                .headingWithReference = true};

// Delivers the lines of one note through a single OrderDocuments, which gathers them until
// finish(). An exception on any line undoes the whole note, so its lines stay reserved together.
QString fromWarehouseNote(const QString& magnr, const OrderConversion& conversion)
{
    const QString made = transaction([&] {
        claimCounters();
        OrderDocuments documents(conversion);
        std::optional<F_hopx> order;
        for (F_dopx& line : Cursor(F_dopx::magbon).range(magnr).all()) {
            // The order is read again when the number changes from one line to the next: lines of
            // orders 7, 7 and 9 cost two reads.
            if (!order || order->ho_nr != line.do_nr) {
                order = find(F_hopx::code, line.do_nr);
                if (!order)
                    throw Error(translated("Order %1 van magazijnbon %2 bestaat niet meer").arg(line.do_nr, magnr));
            }
            documents.deliver(*order, line, line.do_leveren);
            // With backisaant on, the line gets do_inhoud as its next quantity and, if that is
            // above zero, is free for a new note at once. With it off, the quantity becomes zero
            // and the line stays out of OrderMag() until a new one is entered.
            line.do_nulev = sysvar.backisaant ? line.do_inhoud : Decimal();
            line.do_magnr.clear();
            update(line);
        }
        // value(0) gives an empty string when the note had no lines, and then nothing is printed.
        return documents.finish().value(0);
    });
    if (!made.isEmpty())
        printMade(conversion.made, {made});
    return made;
}

} // namespace

QStringList OrderMag(const F_hopx& current, WarehouseScope scope, bool quiet)
{
    // Read before the transaction; recheckSource() gets these rows beside a fresh read made inside
    // it, after the counters are claimed.
    const std::vector<F_dopx> seen = orderLines(current.ho_nr);
    const std::vector<CustomerOrder> seenOrders =
        scope == WarehouseScope::Customer ? customerOrders(current.ho_klt) : std::vector<CustomerOrder>();
    if (std::ranges::none_of(seen, isFree)) {
        if (!quiet)
            Dsp_Message(translated("Geen lijnen gevonden om op magazijnbon te zetten !!"), MessageKind::Information);
        return {};
    }

    const QStringList notes = transaction([&] {
        claimCounters();
        QStringList made;
        if (scope == WarehouseScope::Order) {
            recheckSource(current);
            std::vector<F_dopx> lines = orderLines(current.ho_nr);
            recheckSource(seen, lines);
            // A copy, because refreshRate() works on the order itself and the caller's record is
            // const.
            F_hopx order = current;
            made << newNote(order, false);
            refreshRate(order);
            for (F_dopx& line : lines)
                if (isFree(line))
                    reserve(line, made.back());
            return made;
        }

        QString key;
        bool open = false;
        std::vector<CustomerOrder> orders = customerOrders(current.ho_klt);
        recheckSource(seenOrders, orders);
        for (CustomerOrder& one : orders) {
            // One note serves a run of neighbouring orders with equal keys. Keys A, A, B, A, each
            // order with a free line, give three notes, since the last A does not go back to the
            // first note.
            if (!open) {
                key = groupKey(one.order);
            } else if (groupKey(one.order) != key) {
                open = false;
                key = groupKey(one.order);
            }
            refreshRate(one.order);
            for (F_dopx& line : one.lines) {
                if (!isFree(line))
                    continue;
                // The note is made at the first free line of its run, so a run without free lines
                // uses up no number and leaves no empty note.
                if (!open) {
                    made << newNote(one.order, true);
                    open = true;
                }
                reserve(line, made.back());
            }
        }
        return made;
    });
    for (const QString& note : notes)
        runForm(forms::prtmag, {note, true});
    return notes;
}

QString MagBon(const QString& magnr)
{
    return fromWarehouseNote(magnr, toNote);
}

QString MagFak(const QString& magnr)
{
    return fromWarehouseNote(magnr, toInvoice);
}

} // namespace quendral

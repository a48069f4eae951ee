/*
 * Delivers what is due on all orders of a customer onto delivery notes or invoices. Both entry
 * points go through deliverAll() and differ in their conversion table and question. It reads the
 * orders once to decide whether to ask, then again inside the transaction, and works on that
 * second reading. OrderDocuments gathers the lines until an order with another group key comes by.
 */
#include "invoicing/procedures/customer_orders.h"

#include "invoicing/invoices/document_kind.h"
#include "invoicing/procedures/order_documents.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"

namespace quendral {
namespace {

// Field suffixes without a source name, so each is copied from the field with the same suffix on
// the order.
constexpr FieldCopy noteHeader[] = {
    {"klt"},   {"bvw"},    {"mnt"},   {"srt"},   {"imp"},   {"omr"},   {"naam"},  {"lvw"},  {"kkon"},
    {"agent"}, {"agcom"},  {"taal"},  {"bh"},    {"stbtw"}, {"stimp"}, {"stkom"}, {"fisk"}, {"fiskbtw"},
    {"pj"},    {"glkort"}, {"levad"}, {"trans"}, {"bruto"}, {"netto"}, {"colli"}, {"pal"},
};

/// An invoice has no delivery address.
constexpr FieldCopy invoiceHeader[] = {
    {"klt"},   {"bvw"},    {"mnt"},   {"srt"},   {"imp"},   {"omr"},   {"naam"},  {"lvw"},  {"kkon"},
    {"agent"}, {"agcom"},  {"taal"},  {"bh"},    {"stbtw"}, {"stimp"}, {"stkom"}, {"fisk"}, {"fiskbtw"},
    {"pj"},    {"glkort"}, {"trans"}, {"bruto"}, {"netto"}, {"colli"}, {"pal"},
};

const OrderConversion toNotes{.made = MadeDocument::DeliveryNote,
                              .header = noteHeader,
                              .description = "LEVERINGSBON VAN BESTELLING ",
                              .datedDescription = true};

const OrderConversion toInvoices{.made = MadeDocument::Invoice,
                                 .header = invoiceHeader,
                                 .description = "FACTUUR VAN BESTELLING ",
                                 .datedDescription = true,
                                 .piecesBelowZero = false};

/// Whether a line is delivered by the run: it is due now and on no warehouse note.
bool dueNow(const F_dopx& line)
{
    return isBlank(line.do_magnr) && line.do_nulev > Decimal();
}

// Gives nullopt when nothing is due, which the user has then been told, and an empty list when the
// user answers No.
std::optional<QStringList> deliverAll(const QString& klant, const OrderConversion& conversion, const QString& question)
{
    const std::vector<CustomerOrder> seen = customerOrders(klant);
    // Orders with nothing to deliver say so, rather than ask whether to make documents of them.
    if (std::ranges::none_of(seen, [](const CustomerOrder& one) { return std::ranges::any_of(one.lines, dueNow); })) {
        Dsp_Message(translated("Geen lijnen gevonden om te factureren !!"), MessageKind::Information);
        return std::nullopt;
    }
    if (!confirm(translated(question)))
        return QStringList();
    const QStringList made = transaction([&] {
        claimCounters();
        std::vector<CustomerOrder> orders = customerOrders(klant);
        // The question can stay open for a long time, so the orders read before it are compared
        // with the fresh ones before anything is delivered.
        recheckSource(seen, orders);
        OrderDocuments documents(conversion);
        QString key;
        for (CustomerOrder& one : orders) {
            refreshRate(one.order);
            // Only neighbouring orders share a document: with lines due on all four, keys A, A, B,
            // A give three documents. The rate is refreshed first, so the key is taken from the
            // refreshed order.
            if (!documents.isOpen())
                key = groupKey(one.order);
            else if (groupKey(one.order) != key) {
                documents.close();
                key = groupKey(one.order);
            }
            for (F_dopx& line : one.lines) {
                if (!isBlank(line.do_magnr))
                    continue;
                if (dueNow(line)) {
                    documents.deliver(one.order, line, line.do_nulev);
                    // Set only after deliver() was given the old quantity. With backisaant off it
                    // becomes zero, so the next run no longer finds the line due.
                    line.do_nulev = sysvar.backisaant ? line.do_inhoud : Decimal();
                    update(line);
                } else if (sysvar.backisaant && line.do_nulev != line.do_inhoud) {
                    // A line that was not due is left out of this run but made due for the next:
                    // do_nulev 0 with do_inhoud 10 becomes 10.
                    line.do_nulev = line.do_inhoud;
                    update(line);
                }
            }
        }
        return documents.finish();
    });
    // Outside the transaction, so a run that fails prints nothing.
    printMade(conversion.made, made);
    return made;
}

} // namespace

std::optional<QStringList> OrderVzn(const QString& klant)
{
    return deliverAll(klant, toNotes, "Wenst u zeker een leveringsbon aan te maken uit dit order ?");
}

std::optional<QStringList> OrderFakt(const QString& klant)
{
    // Set before the checks in deliverAll(), so also when nothing is due or the user answers No.
    vwpDoc = "F";
    return deliverAll(klant, toInvoices, "Wenst u zeken een factuur aan te maken uit dit order ?");
}

} // namespace quendral

/*
 * Turns order lines into documents inside the caller's transaction. The first line delivered while
 * no document is open opens one from that line's order; each delivery then lowers its order line,
 * adds a line to the document and queues a stock movement. Closing writes the document's lines,
 * and finishing books the queued movements in one call. The free functions serve the runs around
 * this: they read a customer's orders, compare them with an earlier reading, build the key that
 * groups them and print what was made.
 */
#include "invoicing/procedures/order_documents.h"

#include "invoicing/form_names.h"
#include "invoicing/invoices/document_kind.h"
#include "invoicing/procedures/order_lines.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/forms.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/settings/sysvar.h"
#include "lib/stock/stock_movements.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"

namespace quendral {
namespace {

// Open content, quantity, back order and pieces are left out here, because deliver() sets them
// from the delivery and not from the order line.
constexpr FieldCopy lineFields[] = {
    {"grc"},   {"art"},  {"vke"},  {"kort"},   {"oms"},  {"imp"},   {"mc"},
    {"kom"},   {"btw"},  {"vkp"},  {"afddet"}, {"hoev"}, {"maat1"}, {"maat2"},
    {"maat3"}, {"afm1"}, {"afm2"}, {"afm3"},   {"eenh"}, {"verm"},  {"recupel"},
};

// Padding to ten characters keeps the numbers in groupKey() at a fixed width: 12 becomes eight
// spaces and "12", so neighbouring parts do not run into each other.
QString wholeUnits(Decimal number)
{
    return QString::number(number.rounded().toInt64()).rightJustified(10, ' ');
}

} // namespace

const std::span<const FieldCopy> orderLineCopy = lineFields;

void OrderDocuments::open(F_hopx& order)
{
    m_document.emplace(m_conversion.made);
    copyFields(order, m_document->header(), m_conversion.header);
    QString description = m_conversion.description + withoutLeadingZeros(order.ho_nr);
    if (m_conversion.datedDescription)
        description += " VAN " + xDTOC(order.ho_dat);
    m_document->madeFrom(order.ho_nr, description);
    // The freight is moved, not copied: the order is emptied of it and written at once, so a
    // second document opened from the same order finds none left to charge.
    if (m_conversion.freightToDocument) {
        setField(m_document->header(), "port", order.ho_port);
        order.ho_port = {};
        update(order);
    }
    m_document->writeHeader();
    m_made << m_document->number();
    // These three come from the opening order and go onto each movement until the next document
    // opens.
    m_project = order.ho_pj;
    m_customer = order.ho_klt;
    m_currency = movementCurrency({}, m_customer);
    // Forgetting the last order makes the first line of a new document get its heading again, even
    // when the same order also ended the previous document.
    m_lastOrder.clear();
    m_firstBlock = true;
}

void OrderDocuments::textLine(const F_dopx& line, const QString& text)
{
    setField(m_document->addLineFrom(line), "oms", text);
}

void OrderDocuments::heading(const F_hopx& order, const F_dopx& line)
{
    if (!m_firstBlock)
        textLine(line, {});
    m_firstBlock = false;
    const QString number = KiesTaal(order.ho_taal, "Ordnr") + ": ";
    // For order 00000042 with reference ABC, the short form ends in "42/ABC" on one line; the
    // other form keeps the zeros and gives the reference a line of its own.
    if (m_conversion.headingWithReference) {
        textLine(line, number + withoutLeadingZeros(order.ho_nr) + (isBlank(order.ho_ref) ? "" : "/" + order.ho_ref));
    } else {
        textLine(line, number + order.ho_nr);
        if (!isBlank(order.ho_ref))
            textLine(line, KiesTaal(order.ho_taal, "Kltref") + ": " + order.ho_ref);
    }
    m_lastOrder = order.ho_nr;
}

void OrderDocuments::deliver(F_hopx& order, F_dopx& line, Decimal quantity)
{
    if (!m_document)
        open(order);
    if (m_conversion.headings && m_lastOrder != order.ho_nr)
        heading(order, line);

    // The namespace is needed, as the plain name would find this member function instead. The call
    // already lowers the line, so what was delivered must be read from the result from here on.
    const OrderDelivery delivery = quendral::deliver(line, quantity, m_conversion.piecesBelowZero);
    Row& written = m_document->addLineFrom(line);
    // The lookup by suffix is done once per run. The fields stay valid for later documents, since
    // one conversion makes one kind.
    if (!m_lineFields) {
        const Table& lines = written.table();
        m_lineFields.emplace(LineFields{.copy = FieldMap(line.table(), lines, orderLineCopy),
                                        .content = &fieldBySuffix(lines, "inhoud"),
                                        .quantity = &fieldBySuffix(lines, "aant"),
                                        .backOrder = &fieldBySuffix(lines, "backorder"),
                                        .pieces = &fieldBySuffix(lines, "stuks")});
    }
    m_lineFields->copy.copyOntoNew(line, written);
    written.set(*m_lineFields->content, delivery.delivered);
    written.set(*m_lineFields->quantity, delivery.quantity);
    written.set(*m_lineFields->backOrder, delivery.backOrder);
    if (line.do_hoev)
        written.set(*m_lineFields->pieces, delivery.delivered);

    // The caller writes the line, once it has set what is to be delivered next.
    line.do_leveren = {};

    const bool invoice = m_conversion.made != MadeDocument::DeliveryNote;
    // Stock moves by the full delivery, but the ordered quantity drops only by what was still
    // open: delivering 12 where 10 were open moves 12 and settles 10. A credit note books as "F"
    // too.
    StockMove move{.article = line.do_grc.leftJustified(3, ' ') + line.do_art,
                   .quantity = delivery.delivered,
                   .type = invoice ? "F" : "L",
                   .document = m_document->number(),
                   .project = m_project,
                   .customer = m_customer,
                   .cancelled = delivery.settled,
                   .currency = m_currency};
    if (m_conversion.pricedStock) {
        move.purchasePrice = line.do_akp;
        move.salesPrice = MinPercent(line.do_vkp, line.do_kort);
    }
    m_stock.push_back(std::move(move));
}

void OrderDocuments::close()
{
    if (m_document)
        m_document->writeLines();
    m_document.reset();
}

QStringList OrderDocuments::finish()
{
    close();
    // The exchange empties the queue as it hands it over, so no movement stays behind to be booked
    // twice.
    UpdVrr(std::exchange(m_stock, {}));
    return m_made;
}

QString groupKey(const F_hopx& order)
{
    return order.ho_levad + order.ho_mnt + order.ho_bvw + wholeUnits(order.ho_kkon) + order.ho_agent +
           wholeUnits(order.ho_agcom) + wholeUnits(order.ho_port);
}

std::vector<CustomerOrder> customerOrders(const QString& customer)
{
    std::vector<CustomerOrder> orders;
    for (F_hopx& order : Cursor(F_hopx::kllevad).range(customer).all())
        orders.push_back({order, orderLines(order.ho_nr)});
    return orders;
}

void recheckSource(const std::vector<CustomerOrder>& seen, const std::vector<CustomerOrder>& now)
{
    // Equal sizes make the lookup by index below valid. Orders are compared by position, so both
    // readings must come in the same sequence.
    if (seen.size() != now.size())
        throw ConflictError(changedMeanwhile());
    for (std::size_t index = 0; index < seen.size(); ++index) {
        if (!sameRow(seen[index].order, now[index].order))
            throw ConflictError(changedMeanwhile());
        recheckSource(seen[index].lines, now[index].lines);
    }
}

void refreshRate(F_hopx& order)
{
    // The rate is that of the order's own date, not of today. The caller's copy changes along with
    // the record, so a document opened from it afterwards takes the new rate.
    order.ho_omr = PrMuntCoef(order.ho_dat, order.ho_mnt);
    update(order);
}

void printMade(MadeDocument made, const QStringList& numbers)
{
    if (!sysvar.autoprint)
        return;
    for (const QString& number : numbers) {
        if (made == MadeDocument::DeliveryNote) {
            runForm(forms::prtlvb, {number, true});
        } else {
            // The kind is not among the form's arguments, so vwpDoc is set before the form runs.
            vwpDoc = made == MadeDocument::Invoice ? "F" : "K";
            runForm(forms::prtfak, {number, true});
        }
    }
}

} // namespace quendral

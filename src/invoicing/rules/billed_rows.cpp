#include "invoicing/rules/invoice_creation.h"

#include "invoicing/rules/invoice_lines.h"
#include "invoicing/rules/note_lines.h"
#include "invoicing/rules/printed_invoice.h"
#include "platform/db/data.h"
#include "schema/f_dlpx.h"

#include <map>

namespace quendral {

using invoice_lines::Billing;
using invoice_lines::discountOf;
using invoice_lines::gatheredLines;
using invoice_lines::LineSource;

namespace {

/// Shares out a line's amount over the weighings that it bills, in proportion to what each would bill unrounded: each
/// has the rounding of the amount up to and with it, less what those before it have, so that the shares add up to the
/// line. Two weighings of 50.025 on a line of 100.05 have 50.03 and 50.02.
void shareOut(Decimal amount, const QStringList& codes, const std::map<QString, Decimal>& alone, int decimals,
              std::map<QString, Decimal>& shares)
{
    Decimal whole;
    for (const QString& code : codes)
        whole += alone.at(code);
    // Weighings that bill nothing alone, such as those at price 0 with a transport, share alike.
    const auto weight = [&](const QString& code) { return whole.isZero() ? Decimal(1) : alone.at(code); };
    const Decimal weights = whole.isZero() ? Decimal(int(codes.size())) : whole;
    Decimal weighed, shared;
    for (qsizetype at = 0; at < codes.size(); ++at) {
        weighed += weight(codes[at]);
        const bool last = at + 1 == codes.size();
        const Decimal upTo = last ? amount : (amount * weighed / weights).rounded(decimals);
        shares[codes[at]] += upTo - shared;
        shared = upTo;
    }
}

} // namespace

BilledRows billedRows(const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote)
{
    BilledRows billed;
    // Lists that come to nothing make no document, and so no minimum charge either.
    if (lists.totals().total <= 0)
        return billed;

    const Billing billing{.customer = find(Klpx::code, choice.klant).value_or(Klpx()),
                          .choice = choice,
                          .discount = discountOf(choice.korting),
                          .levering = deliveryNote};
    const std::vector<WeighingInvoiceRow> weighings = weighingRows(lists.weighings);
    const auto gathered = gatheredLines(billing, lists, weighings);

    const PrintRules rules = printRulesFor(billing.customer.kl_mnt, billing.customer.kl_t);
    const int decimals = deliveryNote ? 2 : rules.documentDecimals;
    const auto amountOf = [&](const DocumentLine& line) {
        if (!deliveryNote)
            return billedLineAmount({line.aant, line.vkp, line.kort, line.transport}, rules);
        F_dlpx written;
        written.dl_aant = line.aant;
        written.dl_vke = line.vke;
        written.dl_vkp = line.vkp;
        written.dl_kort = line.kort;
        written.dl_transport = line.transport;
        return noteLineAmount(written);
    };
    // What each weighing would bill before its line rounds it: 19.50 t and 17.58 t at 7.25 on a line of 268.83 share
    // it as 141.38 and 127.45, the rounding of 141.375 and of the two together.
    std::map<QString, Decimal> alone;
    for (const WeighingInvoiceRow& row : weighings) {
        alone[row.wgCode] = row.aantal * row.prijs + row.prijsTransport;
        billed.weighings[row.wgCode] = 0;
        billed.surcharges[row.wgCode] = 0;
    }
    for (const auto& [line, source] : gathered) {
        const Decimal amount = amountOf(line);
        billed.total += amount;
        switch (source.kind) {
        case LineSource::Kind::Weighings: shareOut(amount, source.weighings, alone, decimals, billed.weighings); break;
        case LineSource::Kind::Surcharges:
            shareOut(amount, source.weighings, alone, decimals, billed.surcharges);
            break;
        case LineSource::Kind::Container: billed.containers[source.record] += amount; break;
        case LineSource::Kind::FixedLine: billed.fixedLines[source.record] += amount; break;
        case LineSource::Kind::None: billed.minimumCharge += amount; break;
        }
    }
    return billed;
}

Decimal billedTotal(const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote)
{
    return billedRows(lists, choice, deliveryNote).total;
}

bool BilledAmounts::update(const WorkingLists& lists, const DocumentChoice& choice, bool deliveryNote)
{
    // What the lines are made of: the rows left in the lists, and what was chosen for them.
    QStringList made{choice.klant, choice.facturatietype, choice.btw, choice.korting, deliveryNote ? "L" : "F"};
    for (const Facturatie_wegingen& row : Cursor<Facturatie_wegingen>(lists.weighings))
        made << row.wg_code + '|' + row.wg_prod + '|' + row.wg_eh + '|' + row.wg_prijs.toString() + '|' +
                    row.wg_netto.toString() + '|' + row.wg_gwm3.toString() + '|' + row.wg_transport_eh + '|' +
                    row.wg_prijs_transport.toString() + '|' + row.wg_info_code1 + '|' + row.wg_info_code2 + '|' +
                    row.wg_toeslag_pomp + '|' + row.wg_toeslag_andere;
    for (const Facturatie_containers& row : Cursor<Facturatie_containers>(lists.containers))
        made << QString::number(row.record) + '|' + QString::number(row.kc_aantal) + '|' + row.kc_huur.toString();
    for (const Facturatie_lijnen& row : Cursor<Facturatie_lijnen>(lists.fixedLines))
        made << QString::number(row.record) + '|' + row.kf_aantal.toString() + '|' + row.kf_prijs.toString();
    QString fingerprint = made.join('\n');
    if (m_billed && fingerprint == m_fingerprint)
        return false;
    m_billed = billedRows(lists, choice, deliveryNote);
    m_fingerprint = std::move(fingerprint);
    return true;
}

namespace {

Decimal amountIn(const auto& amounts, const auto& key)
{
    const auto found = amounts.find(key);
    return found == amounts.end() ? Decimal() : found->second;
}

} // namespace

Decimal BilledAmounts::weighing(const QString& code) const
{
    return m_billed ? amountIn(m_billed->weighings, code) : Decimal();
}

Decimal BilledAmounts::surcharge(const QString& code) const
{
    return m_billed ? amountIn(m_billed->surcharges, code) : Decimal();
}

Decimal BilledAmounts::container(qint64 record) const
{
    return m_billed ? amountIn(m_billed->containers, record) : Decimal();
}

Decimal BilledAmounts::fixedLine(qint64 record) const
{
    return m_billed ? amountIn(m_billed->fixedLines, record) : Decimal();
}

} // namespace quendral

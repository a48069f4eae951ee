/*
 * Turns the complete weighings of a period into one invoice per customer. runWeighings() selects
 * and sorts them, runInvoicing() cuts the list at each change of customer, Planner prices a
 * customer's part in memory, and writePlanned() locks the weighings and writes the invoice in one
 * transaction. The grouping compares neighbours, so it depends on that sort order. The layout from
 * the settings steers the sorting, the prices and the headings alike. A refused invoice is
 * reported and the run goes on with the next customer.
 */
#include "invoicing/rules/automatic_run.h"

#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/invoice_creation.h"
#include "invoicing/rules/line_writer.h"
#include "invoicing/rules/marks.h"
#include "invoicing/rules/money.h"
#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/products.h"
#include "schema/codes/weighing.h"
#include "schema/f_hfpx.h"
#include "schema/f_rfpx.h"
#include "schema/klprz.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/records/parties.h"

#include <map>

namespace quendral {
namespace {

/// A date as the program writes it: day, month and the year in two digits.
QString systemDate(Date date)
{
    return xDate(date, DateLayout::ShortSlashes);
}

// "00012345" becomes "12345"; text that is not a number becomes "0".
QString numberWithoutZeros(const QString& number)
{
    return QString::number(number.toLongLong());
}

/// Whether a unit counts something else than a weight: an hour, a load or cubic metres.
bool isCountedUnit(const QString& unit)
{
    const QString trimmed = trimRight(unit);
    return trimmed == PriceUnit::Hour || trimmed == PriceUnit::Load || trimmed == PriceUnit::CubicMetre;
}

/// What a weighing bills in a unit, as every other route bills it.
Decimal quantityIn(const Weeg& wg, const QString& unit)
{
    return billedQuantity(unit, wg.wg_netto, wg.wg_gwm3);
}

/// The transport that a weighing bills, as every other route bills it: on its line, beside the goods.
Decimal transportOf(const Weeg& wg)
{
    return billedTransport(wg.wg_transport_eh, wg.wg_netto, wg.wg_gwm3, wg.wg_prijs_transport);
}

// A weighing with the name and product key it is sorted by, worked out once instead of at each
// comparison.
struct Sorted {
    Weeg wg;
    QString name;
    QString productKey;
};

/// A customer's invoice, priced before anything is written.
struct PlannedInvoice {
    Klpx customer;
    std::vector<Weeg> weighings;
    std::vector<DocumentLine> lines;
    // The sum of all goods and transport. When it is zero, lines and billed stay empty and no
    // invoice is written.
    Decimal zeroCheck;
    std::vector<RunBilled> billed; ///< of each weighing, as the lines bill it
};

// Good for one call of plan(): lines, running total and billed quantities pile up in the members.
// It holds the customer by reference, so that record must outlive it.
class Planner {
public:
    Planner(const Klpx& customer, RunLayout layout) : m_customer(customer), m_layout(layout)
    {
        // The customer's own VAT code, or that of the settings when it is blank; add() puts it on
        // every line it receives.
        m_vat = isBlank(customer.kl_wgbtw) ? sysvar.stfactbtw : customer.kl_wgbtw;
    }

    // Expects the weighings of one customer in the order of runWeighings(). Headings appear where
    // a value differs from that of the weighing before, so an unsorted list would repeat them and
    // split the groups.
    PlannedInvoice plan(const std::vector<Weeg>& weighings)
    {
        PlannedInvoice planned{.customer = m_customer, .weighings = weighings};
        // As on the invoicing screen, a weighing's transport counts: a load billed for its transport alone is billed.
        for (const Weeg& wg : weighings)
            planned.zeroCheck += quantityIn(wg, unitOf(wg)) * priceOf(wg, true) + transportOf(wg);
        // Decided before any line is made: 10 units at price 0 with 50 of transport give 50 and go
        // on, while a sum of zero stops here.
        if (planned.zeroCheck == 0)
            return planned;

        std::size_t at = 0;
        while (at < weighings.size()) {
            const int soort = weighings[at].wg_soort;
            add({.oms = "[" + WeegSoort(soort, m_customer.kl_t).toUpper() + "]"});
            // Left empty at the start of each kind, so the first weighing differs from them and
            // gets its headings.
            std::optional<QString> site, product;
            std::optional<Decimal> groupPrice;
            std::vector<const Weeg*> group;
            for (; at < weighings.size() && weighings[at].wg_soort == soort; ++at) {
                const Weeg& wg = weighings[at];
                bool newProduct = product != wg.wg_prod;
                // A new site also repeats the product heading, even when the product stays the
                // same.
                if (m_layout == RunLayout::PerSite && site != wg.wg_herkomst + '|' + wg.wg_bestem) {
                    closeGroup(group);
                    site = wg.wg_herkomst + '|' + wg.wg_bestem;
                    add({.oms = Werf(wg, SiteInfo::Name).toUpper()});
                    newProduct = true;
                }
                // A group line has a single price, so in this layout a change of price must split
                // the group: the same product at 10, 10 and 12 gives two groups. Customers with a
                // line per weighing do not need this, as each line shows its own price.
                if (m_layout == RunLayout::PerPrice && !m_customer.kl_wggroep && groupPrice &&
                    *groupPrice != wg.wg_prijs)
                    newProduct = true;
                if (newProduct) {
                    // The period line of the previous group must be added before the new heading,
                    // or it would stand under the wrong product. After a change of site the group
                    // is already empty and this does nothing.
                    closeGroup(group);
                    product = wg.wg_prod;
                    groupPrice = wg.wg_prijs;
                    add({.oms = padRight(wg.wg_prod, 20) + " " + wg.wg_prnam, .imp = accountOf(wg)});
                }
                // With kl_wggroep on, each weighing gets its own line; with it off, the group
                // gathers pointers into the list, which does not change while planning.
                if (m_customer.kl_wggroep)
                    add(weighingLine(wg));
                else
                    group.push_back(&wg);
            }
            // Closes the last group of this kind before the heading of the next one is added.
            closeGroup(group);
        }
        // A minimum of zero turns the charge off. With a minimum of 50, goods of 42 add an empty
        // line and the charge, goods of exactly 50 do not. These two lines bypass add(), so the
        // charge keeps the VAT code of the settings instead of the customer's.
        if (const auto charge = sysvar.factmin != 0 && m_runningTotal < sysvar.factmin
                                    ? std::optional(sysvar.factadminkost)
                                    : std::nullopt) {
            m_lines.push_back({});
            m_lines.push_back({.oms = sysvar.factadmintekst,
                               .aant = 1,
                               .vkp = *charge,
                               .btw = sysvar.stfactbtw,
                               .imp = sysvar.facturatie_rekening_verkopen});
        }
        planned.lines = m_lines;
        planned.billed = m_billed;
        return planned;
    }

private:
    // Group lines pass `counts` to join the running total. Lines from weighingLine() must not, as
    // that method has already added them and they would count twice.
    void add(DocumentLine line, bool counts = false)
    {
        line.btw = m_vat;
        if (isBlank(line.imp))
            line.imp = sysvar.facturatie_rekening_verkopen;
        if (counts)
            m_runningTotal += chargedBeforeDiscount(line.aant, line.vkp);
        m_lines.push_back(line);
    }

    // The layout per price bills the price stored on the weighing; the others ignore that and look
    // the price up. `withNumber` changes nothing but the message about a missing product.
    Decimal priceOf(const Weeg& wg, bool withNumber)
    {
        if (m_layout == RunLayout::PerPrice)
            return wg.wg_prijs;
        return runPrice(wg.wg_soort, wg.wg_prod, m_customer.kl_cod, withNumber ? wg.wg_nr : QString());
    }

    /// The account that an invoice made on the invoicing screen gives the same weighing: its product's, else that of
    /// the sales. Without one the invoice could never be posted.
    QString accountOf(const Weeg& wg)
    {
        // Looked up once for each kind and product. A blank account is remembered too, and
        // replaced by the sales account at each return.
        auto [entry, added] = m_accounts.try_emplace({wg.wg_soort, wg.wg_prod});
        if (added)
            entry->second = productOf(wg.wg_soort, wg.wg_prod).av_imp;
        return isBlank(entry->second) ? sysvar.facturatie_rekening_verkopen : entry->second;
    }

    // In the layout per price, a weighing without a unit takes that of the price list; in the
    // others its unit stays blank.
    QString unitOf(const Weeg& wg) const
    {
        if (m_layout == RunLayout::PerPrice && isBlank(wg.wg_eh))
            return listPrice(wg.wg_soort, wg.wg_prod, m_customer.kl_cod).unit;
        return wg.wg_eh;
    }

    // Does more than build the line: it also adds to the running total and to the billed
    // quantities, so it must be called once for each weighing.
    DocumentLine weighingLine(const Weeg& wg)
    {
        // In the layout per site these lines stay in Dutch, also for a French-speaking customer.
        const bool french = m_layout != RunLayout::PerSite && m_customer.kl_t == "F";
        QString text = (french ? "pesage : " : "weging : ") + numberWithoutZeros(wg.wg_nr) +
                       (french ? " de " : " van ") + systemDate(wg.wg_datum);
        if (m_layout == RunLayout::PerPrice) {
            // The site of origin comes first; that of the destination is used when it is blank.
            const QString site = isBlank(wg.wg_hkwerf) ? wg.wg_bswerf.trimmed() : wg.wg_hkwerf.trimmed();
            if (!site.isEmpty())
                text += " (" + site + ")";
        }
        if (!isBlank(wg.wg_factinfo))
            text += " - " + wg.wg_factinfo.trimmed();
        DocumentLine line{.oms = text,
                          .aant = quantityIn(wg, unitOf(wg)),
                          .vke = unitOf(wg),
                          .vkp = priceOf(wg, true),
                          .transport = transportOf(wg),
                          .imp = accountOf(wg)};
        // As on the invoicing screen, the minimum charge looks at the goods alone.
        m_runningTotal += chargedBeforeDiscount(line.aant, line.vkp);
        m_billed.push_back({wg.wg_code, line.aant, trimRight(line.vke), line.vkp, line.transport});
        return line;
    }

    // Makes one line for the whole group and empties it. Quantities of 12.5 and 7.5 give a line of
    // 20 at the price of the first weighing, with the transport of both added up.
    void closeGroup(std::vector<const Weeg*>& group)
    {
        if (group.empty())
            return;
        // Refers to the weighing itself, not to the group's pointer, so it can still be used after
        // group.clear().
        const Weeg& wg = *group.front();
        // A group of hours, loads or cubic metres counts in its own unit; any other by the tonne.
        const QString unit = m_layout == RunLayout::PerPrice
                                 ? listPrice(wg.wg_soort, wg.wg_prod, m_customer.kl_cod).unit
                             : isCountedUnit(wg.wg_eh) ? trimRight(wg.wg_eh)
                                                       : QString("TON");
        // The group's price is that of its first weighing, for all of them.
        const Decimal price = priceOf(wg, false);
        Decimal quantity, transport;
        Date first = wg.wg_datum, last = first;
        // Kept apart until the group proves to have something to bill; a group dropped below must
        // not leave its weighings among the billed quantities.
        std::vector<RunBilled> billed;
        for (const Weeg* each : group) {
            billed.push_back({each->wg_code, quantityIn(*each, unit), trimRight(unit), price, transportOf(*each)});
            quantity += billed.back().quantity;
            transport += billed.back().transport;
            first = std::min(first, each->wg_datum);
            last = std::max(last, each->wg_datum);
        }
        group.clear();
        if (quantity <= 0 && transport <= 0)
            return;
        m_billed.insert(m_billed.end(), billed.begin(), billed.end());
        // The layout per site follows the language of the program here, the others that of the
        // customer.
        const bool french = m_layout == RunLayout::PerSite ? appl.taal == "F" : m_customer.kl_t == "F";
        const QString text = french ? "Période  " + systemDate(first) + " jusqu'a " + systemDate(last)
                                    : "Periode  " + systemDate(first) + " tot " + systemDate(last);
        add({.oms = text, .aant = quantity, .vke = unit, .vkp = price, .transport = transport, .imp = accountOf(wg)},
            true);
    }

    const Klpx& m_customer;
    RunLayout m_layout;
    QString m_vat;
    std::vector<DocumentLine> m_lines;
    Decimal m_runningTotal;
    std::map<std::pair<int, QString>, QString> m_accounts;
    std::vector<RunBilled> m_billed;
};

// Writes header, section, lines and marks of one planned invoice and returns its number. Throws
// DocumentRefused when a weighing is in use, gone or already billed, and then nothing of the
// invoice remains.
QString writePlanned(const PlannedInvoice& planned, const AutomaticRun& run, RunLayout layout)
{
    // A copy, because the weighings are read again and marked below while the plan is const.
    std::vector<Weeg> weighings = planned.weighings;
    // The locks live until the function returns, so they cover the whole transaction.
    std::vector<Lock> locks;
    for (const Weeg& wg : weighings) {
        auto lock = Lock::tryTake(wg);
        if (!lock)
            throw DocumentRefused(translated("Weging %1 is in gebruik op een andere werkpost").arg(wg.wg_nr));
        locks.push_back(std::move(*lock));
    }
    return transaction([&] {
        claimCounters();
        // Counters must be claimed before this. The draw is given a test for numbers that an
        // invoice already uses.
        const QString number =
            drawCode("FAK", documentNumberDigits, [](const QString& code) { return documentNumberTaken("F", code); });
        CleanDoc("F", number);
        const Klpx& customer = planned.customer;
        F_hfpx header;
        header.hf_doc = "F";
        header.hf_nr = number;
        header.hf_klt = customer.kl_cod;
        header.hf_naam = customer.kl_nam;
        header.hf_bvw = customer.kl_bvw;
        header.hf_srt = customer.kl_srt;
        header.hf_mnt = customer.kl_mnt;
        // The customer's own account as it stands, blank when it has none. The invoicing screen falls back to the
        // sales account here; the run does not, and need not: posting and the accounting export book each line on
        // its own account, which the run gives every line, and the customer side on the customers' account.
        header.hf_imp = customer.kl_imp;
        header.hf_lvw = customer.kl_lvw;
        header.hf_taal = customer.kl_t;
        header.hf_dat = run.facturatieDatum;
        header.hf_omr = 1;
        header.hf_detail = true;
        // Only the layout per stored price describes its invoices in the user's language; the others in Dutch.
        header.hf_oms = (layout == RunLayout::PerPrice ? translated("AUTOMATISCHE FACTURATIE ")
                                                       : QString("AUTOMATISCHE FACTURATIE ")) +
                        systemDate(today());
        header.hf_stbtw = layout == RunLayout::PerSite ? QString() : sysvar.stfactbtw;
        // The run chooses no firm: each invoice is its customer's firm's, for that firm's accounting export.
        header.hf_firma = documentFirm(customer);
        insert(header);
        // The layout per price writes its lines without a section record; the other two get one
        // standard section.
        if (layout != RunLayout::PerPrice) {
            F_rfpx section;
            section.rf_doc = "F";
            section.rf_nr = number;
            section.rf_rnr = standardSection;
            section.rf_oms = madeSectionName;
            section.rf_afdpr = section.rf_afddet = true;
            insert(section);
        }
        DocumentLineWriter lines = DocumentLineWriter::invoice("F", number);
        for (const DocumentLine& line : planned.lines)
            lines.write(line);
        for (Weeg& wg : weighings) {
            // The list was read before the locks were taken, so each weighing is read again before
            // it is marked. Otherwise the update could put back old values or bill a weighing
            // twice. Throwing here also undoes the header, the lines and the marks already set.
            // With controlegefact off, a weighing that was billed before is accepted.
            if (!reread(wg) || (run.controlegefact && isBilled(wg)))
                throw DocumentRefused(translated("Weging %1 werd intussen gefactureerd").arg(wg.wg_nr));
            wg.wg_gefact = true;
            update(wg);
        }
        return number;
    });
}

} // namespace

// factwerf takes precedence: with both settings on, the layout is per site.
RunLayout runLayout()
{
    if (sysvar.factwerf)
        return RunLayout::PerSite;
    return sysvar.factgandrum ? RunLayout::PerPrice : RunLayout::Plain;
}

// The selection and order on which the whole run rests; unpricedWeighings() uses it too, so it
// looks at the same weighings as the invoices.
std::vector<Weeg> runWeighings(const AutomaticRun& run)
{
    Cursor<Weeg> rows(Weeg::datum);
    rows.range(run.vandatum, run.totdatum);
    rows.where(col(&Weeg::wg_status) == WeegStatus::Complete && col(&Weeg::wg_klt) != "" &&
               !(col(&Weeg::wg_geweigerd) == true));
    // Nor what the invoicing screen put on an invoice or a delivery note.
    if (run.controlegefact)
        rows.where(!billedCondition());
    if (!isBlank(run.klant))
        rows.where(col(&Weeg::wg_klt) == run.klant);

    // Each customer and product is looked up once per run. A customer that is not found is
    // remembered as empty, so it is not searched again.
    std::map<QString, std::optional<Klpx>> customers;
    std::map<std::pair<int, QString>, bool> invoiceable;
    std::vector<Sorted> found;
    for (const Weeg& wg : rows) {
        auto [customer, added] = customers.try_emplace(wg.wg_klt);
        if (added)
            customer->second = find(Klpx::code, wg.wg_klt);
        if (!customer->second || customer->second->kl_geenfact)
            continue;
        auto [product, fresh] = invoiceable.try_emplace({wg.wg_soort, wg.wg_prod});
        if (fresh) {
            const auto goods = findProduct(wg.wg_soort, wg.wg_prod);
            // Only a product marked av_geenfact is left out. One that is not found stays in, so
            // that runPrice() can report it in the layouts that look prices up.
            product->second = !goods || !goods->av_geenfact;
        }
        if (product->second)
            found.push_back({wg, customer->second->kl_nam, prodSort(wg.wg_prod)});
    }
    const RunLayout layout = runLayout();
    // The code follows the name because two customers can share a name; without it their weighings
    // could mix by kind or product, and runInvoicing() would cut them into several invoices. Site
    // and price count in their own layout and are equal for all rows in the others. The date comes
    // last, so each group runs in order of time.
    const auto key = [&](const Sorted& row) {
        const Weeg& wg = row.wg;
        return std::tuple(row.name, wg.wg_klt, wg.wg_soort, row.productKey,
                          layout == RunLayout::PerSite ? wg.wg_bestem : QString(),
                          layout == RunLayout::PerSite ? wg.wg_herkomst : QString(),
                          layout == RunLayout::PerPrice ? wg.wg_prijs : Decimal(), wg.wg_datum);
    };
    std::ranges::stable_sort(found, [&](const Sorted& a, const Sorted& b) { return key(a) < key(b); });
    std::vector<Weeg> weighings;
    for (const Sorted& row : found)
        weighings.push_back(row.wg);
    return weighings;
}

// Tests the price stored on the weighing, the one that the layout per price bills.
std::vector<Weeg> unpricedWeighings(const AutomaticRun& run)
{
    std::vector<Weeg> unpriced;
    for (const Weeg& wg : runWeighings(run)) {
        if (wg.wg_prijs == 0)
            unpriced.push_back(wg);
    }
    return unpriced;
}

// Reads each weighing again and changes its price alone, so other changes made since the list was
// read are kept. One that no longer exists is skipped.
void storePrices(const std::vector<Weeg>& priced)
{
    for (const Weeg& given : priced) {
        if (auto wg = find(Weeg::code, given.wg_code)) {
            wg->wg_prijs = given.wg_prijs;
            update(*wg);
        }
    }
}

// The product record or a price agreed with the customer is enough. When both are missing the user
// gets a message and the price is zero.
Decimal runPrice(int soort, const QString& product, const QString& customer, const QString& weighingNumber)
{
    if (!findProduct(soort, product) && !exists(Klprz::klant, ProductTable::of(soort), product, customer)) {
        Dsp_Message(translated("produkt niet gevonden : ") + product + " (" + weighingNumber + ")");
        return 0;
    }
    return listPrice(soort, product, customer).amount;
}

RunOutcome runInvoicing(const AutomaticRun& run, const std::function<void(const QString& number)>& printed)
{
    RunOutcome outcome;
    const RunLayout layout = runLayout();
    const std::vector<Weeg> weighings = runWeighings(run);
    // The inner loop moves `at` forward by at least one weighing each round, so the `continue`
    // statements below cannot repeat the same customer.
    for (std::size_t at = 0; at < weighings.size();) {
        std::vector<Weeg> ofCustomer;
        for (const QString code = weighings[at].wg_klt; at < weighings.size() && weighings[at].wg_klt == code; ++at)
            ofCustomer.push_back(weighings[at]);
        const auto customer = find(Klpx::code, ofCustomer.front().wg_klt);
        if (!customer)
            continue;
        const PlannedInvoice planned = Planner(*customer, layout).plan(ofCustomer);
        // Nothing is written, so these weighings stay unmarked and a later run finds them again.
        if (planned.zeroCheck == 0)
            continue;
        // Each customer has a transaction of its own. A refusal costs just that invoice, and the
        // ones made before it remain.
        try {
            const QString number = writePlanned(planned, run, layout);
            // Reached after the transaction has ended, so the outcome and the callback get numbers
            // of invoices that exist.
            outcome.numbers << number;
            outcome.invoiced.insert(outcome.invoiced.end(), ofCustomer.begin(), ofCustomer.end());
            outcome.billed.insert(outcome.billed.end(), planned.billed.begin(), planned.billed.end());
            if (printed)
                printed(number);
        } catch (const DocumentRefused& refused) {
            Dsp_Message(refused.message(), MessageKind::Error);
        }
    }
    return outcome;
}

} // namespace quendral

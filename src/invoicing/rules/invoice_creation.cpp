/*
 * Turns selected weighings, containers and fixed lines into an invoice or a delivery note. The
 * facturatie and levering functions fill the selection, have the choices confirmed and reach
 * writeBilling, which locks the weighings; writeHeld then draws the number, marks the weighings
 * and writes header and lines in one transaction. InvoiceLines makes the lines both for a real
 * document and for lines that are only gathered, so both follow the same rules. A refusal travels
 * as DocumentRefused; confirmAndWrite shows it to the user, while writeInvoice and
 * writeDeliveryNote let it out to their caller. The row functions at the end price the listed
 * weighings and group them by layout.
 */
#include "invoicing/rules/invoice_creation.h"

#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/invoice_lines.h"
#include "invoicing/rules/line_writer.h"
#include "invoicing/rules/money.h"
#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/weighing.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/grond.h"
#include "schema/klant_containers.h"
#include "schema/klant_factuur_lijnen.h"
#include "schema/klant_korting.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/records/parties.h"

#include <deque>
#include <map>

namespace quendral {

using invoice_lines::Billing;
using invoice_lines::discountOf;
using invoice_lines::LineSource;

namespace {

QString shortDate(Date date)
{
    return date.toQDate().toString("dd/MM/yy");
}

// Shows the error behind a translation key. It only tells; the caller still has to return.
void refuse(const QString& code)
{
    Dsp_Message(KiesTaal(code), MessageKind::Error);
}

// A blank layout or VAT code falls back to the settings. The discount has no such fallback: a
// blank one stays blank and discountOf then gives none.
DocumentChoice presetFor(const Klpx& customer)
{
    return {.klant = customer.kl_cod,
            .facturatietype =
                isBlank(customer.kl_facturatietype) ? sysvar.facturatie_standaard_type : customer.kl_facturatietype,
            .btw = isBlank(customer.kl_wgbtw) ? sysvar.stfactbtw : customer.kl_wgbtw,
            .korting = customer.kl_korting};
}

/// The weighings of the list, as the list read them, locked against other workstations until the document is written.
struct HeldWeighings {
    // One for each row, in the order of the rows. They point into the selection's `listed` or into
    // `read`, so the selection must outlive this struct.
    std::vector<const Weeg*> weighings;
    // In step with `weighings`, until writeHeld gives them up.
    std::vector<Lock> locks;
    /// Those that the list does not hold, read again.
    std::deque<Weeg> read;
};

DocumentRefused takenMeanwhile(const Weeg& wg)
{
    return DocumentRefused(translated("Weging %1 werd intussen gefactureerd").arg(wg.wg_nr));
}

DocumentRefused goneMeanwhile(const QString& number)
{
    return DocumentRefused(translated("Weging %1 bestaat niet meer").arg(number));
}

/// Locks the weighings of the list as they were read.
HeldWeighings holdWeighings(const InvoicingSelection& selection, const std::vector<WeighingInvoiceRow>& rows)
{
    HeldWeighings held;
    held.weighings.reserve(rows.size());
    held.locks.reserve(rows.size());
    for (const WeighingInvoiceRow& row : rows) {
        // The list's own copy goes before a fresh read: markExported and whyRefused compare the
        // stored weighing with what the list showed, and a fresh copy would hide a change made
        // since.
        if (const auto listed = selection.listed.find(row.wgCode); listed != selection.listed.end()) {
            held.weighings.push_back(&listed->second);
        } else if (auto wg = find(Weeg::code, row.wgCode)) {
            // A deque leaves its elements in place as it grows at the end, so the pointers taken
            // earlier stay valid; a vector would move them.
            held.weighings.push_back(&held.read.emplace_back(std::move(*wg)));
        } else {
            throw goneMeanwhile(row.wgNr);
        }
        // One weighing that cannot be locked ends the whole document. The exception destroys
        // `held`, and with it the locks taken so far.
        auto lock = Lock::tryTake(*held.weighings.back());
        if (!lock)
            throw DocumentRefused(translated("Weging %1 is in gebruik op een andere werkpost").arg(row.wgNr));
        held.locks.push_back(std::move(*lock));
    }
    return held;
}

/// Which weighing of these was billed or removed since the list read it, for the message; the first of them.
DocumentRefused whyRefused(const std::vector<const Weeg*>& weighings, const InvoicingFilter& filter)
{
    for (const Weeg* listed : weighings) {
        // A copy is read again, so that the listed weighing keeps the mark that the comparison
        // below needs.
        Weeg wg = *listed;
        if (!reread(wg))
            return goneMeanwhile(wg.wg_nr);
        if (isBilled(wg, filter.billedMarks()) || wg.wg_transfer != listed->wg_transfer)
            return takenMeanwhile(wg);
    }
    // Reached when no weighing reads as changed any more, for instance because the other
    // workstation took back its mark in between. The message then cannot name a number.
    return DocumentRefused(translated("Een weging werd intussen gefactureerd"));
}

/// Raised inside the document's transaction when not every weighing could be marked; outside it, once that is undone,
/// whyRefused() tells which weighing another workstation took.
struct FellShort {};

/// Marks the weighings exported, in one statement that marks only those that are still live, still unbilled and still
/// as the list read them, so that of two workstations that bill a weighing at once one finds it taken. Raises
/// FellShort, and the document's transaction then writes nothing, when it could not mark them all. Those that the list
/// shows marked already, where the screen's filter lets it, keep their mark and are only checked.
void markExported(const std::vector<const Weeg*>& weighings, const InvoicingFilter& filter)
{
    // A document of containers and fixed lines alone has nothing to mark, and `front()` below
    // needs at least one weighing.
    if (weighings.empty())
        return;
    std::vector<RowId> unmarked;
    std::vector<Value> marked;
    // Splits by the mark as the list read it: the unmarked ones are updated by row, the marked
    // ones only counted by code.
    for (const Weeg* wg : weighings) {
        if (wg->wg_transfer)
            marked.push_back(wg->wg_code);
        else
            unmarked.push_back(wg->rowId());
    }
    const Condition unbilled = !billedCondition(filter.billedMarks());
    const auto stillMarked = [&] {
        // The size is taken first because the next line moves the codes out. For the same reason
        // this can be called only once.
        const qint64 count = qint64(marked.size());
        return Cursor(Weeg::code).where(col(&Weeg::wg_code).in(std::move(marked)) && unbilled).count() == count;
    };
    // The conditions are part of the update itself, so no other workstation can come between a
    // check and the mark.
    const qint64 written = assignEach(weighings.front()->table(), unmarked, {{&fieldOf(&Weeg::wg_transfer), true}},
                                      unbilled && col(&Weeg::wg_transfer) == false);
    // The number of rows written is the proof: five unmarked weighings and four written means that
    // one was taken.
    if (written != qint64(unmarked.size()) || (!marked.empty() && !stillMarked()))
        throw FellShort();
}

/// Lines that are only gathered: those a document would have, before it is made, each with what it bills.
class GatheredLines final : public LineWriter {
public:
    const DocumentLine& last() const override { return m_last; }
    // The source is copied as it stands at this moment, so it must be set before the line is
    // written.
    void write(const DocumentLine& line) override
    {
        lines.push_back({line, source});
        m_last = line;
    }

    /// What the lines written from now on bill.
    LineSource source;
    std::vector<std::pair<DocumentLine, LineSource>> lines;

private:
    // The line written last, or a default one before the first; a blank line may take its kind
    // from it.
    DocumentLine m_last;
};

/// Writes the lines of an invoice from the list: kind by kind the weighings without and then with surcharges, then
/// the fixed lines, the containers and the minimum charge. Without a `document`, the lines are only gathered into
/// `lines`, and no container or fixed line is stamped.
class InvoiceLines {
public:
    // A real document passes its writer twice: as `lines` to write to, and as `document`, which
    // allows skipping a number and changing the stored containers and fixed lines.
    InvoiceLines(LineWriter& lines, const Billing& billing, const WorkingLists& lists,
                 const std::vector<WeighingInvoiceRow>& weighings, DocumentLineWriter* document = nullptr)
        : InvoiceLines(lines, billing, lists, weighings, document, nullptr)
    {
    }
    /// Lines that are only gathered, each with the rows that it bills.
    InvoiceLines(GatheredLines& lines, const Billing& billing, const WorkingLists& lists,
                 const std::vector<WeighingInvoiceRow>& weighings)
        : InvoiceLines(lines, billing, lists, weighings, nullptr, &lines)
    {
    }

    // The minimum charge has to come last, since it is judged on the running total of all lines
    // before it.
    void writeAll()
    {
        const QString layout = m_billing.choice.facturatietype;
        // Relies on the kinds from Aanvoer to Derden being consecutive numbers.
        for (int soort = Soort::Aanvoer; soort <= Soort::Derden; ++soort) {
            writePass(soort, layout, layout, false);
            // "X" is not a grouping layout, so each weighing with surcharges keeps a line and its
            // code, by which its surcharges are looked up.
            writePass(soort, layout, "X", true);
        }
        writeFixedLines();
        writeContainers();
        // The charge belongs to no row of the lists. With the source cleared, billedRows counts it
        // as its minimum charge.
        bills({});
        if (const auto charge = minimumCharge(m_runningTotal, sysvar.factmin, sysvar.factadminkost)) {
            // Only a real document has line numbers to skip.
            if (m_document)
                m_document->skipNumber();
            put({.oms = sysvar.factadmintekst, .aant = 1, .vkp = *charge, .btw = sysvar.stfactbtw, .imp = sales()});
        }
    }

private:
    // Both public constructors end here. Billing, lists and weighings are kept by reference, so
    // the caller's objects must outlive this one.
    InvoiceLines(LineWriter& lines, const Billing& billing, const WorkingLists& lists,
                 const std::vector<WeighingInvoiceRow>& weighings, DocumentLineWriter* document,
                 GatheredLines* gathered)
        : m_lines(lines),
          m_document(document),
          m_gathered(gathered),
          m_billing(billing),
          m_lists(lists),
          m_weighings(weighings),
          m_taal(billing.customer.kl_t),
          m_weighingWord(KiesTaal(m_taal, "_term.weging"))
    {
    }

    QString invoiceVat() const { return m_billing.choice.btw; }
    static QString sales() { return sysvar.facturatie_rekening_verkopen; }

    /// Says what the lines written from now on bill, when they are only gathered.
    void bills(LineSource source)
    {
        if (m_gathered)
            m_gathered->source = std::move(source);
    }

    // Writes a line and counts it in one step. A line that goes to `m_lines` by another way must
    // have its amount added by hand, as the surcharges do, or the minimum charge is judged on too
    // low a total.
    void put(const DocumentLine& line)
    {
        m_lines.write(line);
        m_runningTotal += chargedBeforeDiscount(line.aant, line.vkp);
    }

    /// A line with nothing on it but what keeps it apart.
    void putBlank(bool keepsKind)
    {
        // The kind comes from the line written last, so the blank line must go out before anything
        // of the next part.
        put({.produkttype = keepsKind ? m_lines.last().produkttype : 0, .btw = invoiceVat(), .imp = sales()});
    }

    // `layout` decides which rows come back and whether they are itemised; `dialogLayout`, the
    // layout that was chosen, decides on the site headings. They differ only in the pass with
    // surcharges, where "X" takes the place of the chosen layout.
    void writePass(int soort, const QString& dialogLayout, const QString& layout, bool withSurcharges)
    {
        const auto rows = select_wegingen_factuur(m_weighings, soort, layout, withSurcharges);
        if (rows.empty())
            return;
        put({.oms = "[" + WeegSoort(soort, m_taal).toUpper() + "]", .btw = invoiceVat(), .imp = sales()});
        // Unset rather than empty, so that the first row counts as a change even when its site is
        // blank.
        std::optional<QString> site, product;
        const bool bySite = dialogLayout == "W" || dialogLayout == "D";
        const bool detailed = layout == "D" || layout == "X";
        for (const WeighingInvoiceRow& row : rows) {
            // The headings that may follow bill nothing, so they must not fall to the weighing of
            // the row before.
            bills({});
            if (bySite && site != row.herkomst + '|' + row.bestem) {
                site = row.herkomst + '|' + row.bestem;
                // A row without any site still counts as a change of site, but gets no heading.
                if (!isBlank(row.herkomst) || !isBlank(row.bestem)) {
                    putBlank(false);
                    put({.oms = KiesTaal(m_taal, "_term.facturatie werf") + " " + siteText(row),
                         .btw = invoiceVat(),
                         .imp = sales()});
                }
                // Makes an itemised layout repeat the product's heading under the new site, even
                // if the product stays the same.
                product.reset();
            }
            const Product& goods = productOf(soort, row.prod);
            // The product's own VAT code and account go before those of the document.
            const QString vat = isBlank(goods.av_btw) ? invoiceVat() : goods.av_btw;
            const QString account = isBlank(goods.av_imp) ? sales() : goods.av_imp;
            DocumentLine line;
            if (detailed) {
                // The product's heading is written once for a run of rows with the same product,
                // so it relies on the rows being sorted by product.
                if (product != row.prod) {
                    put({.produkttype = soort,
                         .art = row.prod,
                         .oms = goods.av_oms,
                         .vke = goods.av_eh,
                         .btw = vat,
                         .imp = account});
                    product = row.prod;
                }
                // This line names no article or kind of its own; the product's heading above it
                // does.
                line = {.oms = weighingText(row),
                        .aant = row.aantal,
                        .vke = row.eh,
                        .vkp = row.prijs,
                        .kort = lineDiscount(row),
                        .transport = row.prijsTransport,
                        .btw = vat,
                        .imp = m_lines.last().imp};
            } else {
                // Needed here too: the product's surcharge further down reads `*product`, which
                // must hold a value.
                product = row.prod;
                // A group's transport is that of a single weighing, the same for all of them
                // because it is part of the group's key. It is therefore multiplied: three
                // weighings at 12.00 carry 36.00.
                line = {.produkttype = soort,
                        .art = row.prod,
                        .oms = groupedText(row, goods),
                        .aant = row.aantal,
                        .vke = row.eh,
                        .vkp = row.prijs,
                        .kort = lineDiscount(row),
                        .transport = row.prijsTransport * row.aantalWegingen,
                        .btw = vat,
                        .imp = account};
            }
            bills({.kind = LineSource::Kind::Weighings, .weighings = row.weighingCodes});
            put(line);
            // Set after the goods line is written, so that billedRows books what follows for these
            // weighings as surcharges and not as goods.
            bills({.kind = LineSource::Kind::Surcharges, .weighings = row.weighingCodes});
            if (withSurcharges) {
                // The first two codes count only when their setting makes them surcharges; the
                // last two always count. The positions are those in which weighingRows fills them.
                const QStringList codes{sysvar.weeg_scherm_infobestand1_toeslag ? row.surchargeCodes[0] : QString(),
                                        sysvar.weeg_scherm_infobestand2_toeslag ? row.surchargeCodes[1] : QString(),
                                        row.surchargeCodes[2], row.surchargeCodes[3]};
                // These lines go to the writer directly and not through `put`, so the amount
                // returned is added here.
                m_runningTotal += facturatie_toeslag_detail(row.wgCode, codes, &m_lines);
            }
            if (!isBlank(goods.av_toeslag))
                m_runningTotal += facturatie_toeslag(soort, *product, line, m_lines);
        }
        // Keeps the heading of the next pass, which is written before its loop clears the source,
        // from counting for the last weighing.
        bills({});
    }

    /// Many lines have the same product.
    const Product& productOf(int soort, const QString& code)
    {
        // One lookup either finds the product or adds an empty entry, which is filled only when it
        // is new.
        auto [entry, added] = m_products.try_emplace({soort, code});
        if (added)
            entry->second = quendral::productOf(soort, code);
        return entry->second;
    }

    QString siteText(const WeighingInvoiceRow& row) const
    {
        // Werf takes a weighing, so one is filled with just the kind and the two sites. It is
        // never stored.
        Weeg wg;
        wg.wg_soort = row.soort;
        wg.wg_herkomst = row.herkomst;
        wg.wg_bestem = row.bestem;
        return Werf(wg, SiteInfo::Address);
    }

    QString weighingText(const WeighingInvoiceRow& row) const
    {
        // The number is printed without its leading zeros, so 000123 becomes 123; one that is not
        // numeric prints as 0.
        QString text =
            shortDate(row.wg2adat) + " : " + m_weighingWord + " " + QString::number(row.wgNr.toLongLong()) + " - ";
        if (!isBlank(row.factinfo))
            text += " - " + row.factinfo.trimmed();
        return text;
    }

    QString groupedText(const WeighingInvoiceRow& row, const Product& goods) const
    {
        QString text = goods.av_oms.trimmed();
        if (sysvar.facturatie_groep_detail) {
            // A group weighed on one day shows a single date, another one its first and last.
            text += row.datumVan == row.datumTot
                        ? " (" + shortDate(row.datumVan) + ")"
                        : " (" + shortDate(row.datumVan) + " - " + shortDate(row.datumTot) + ")";
            text += " (W:" + QString::number(row.aantalWegingen) + ")";
        }
        // A delivery note stops here: whether goods were collected or delivered is said on
        // invoices only.
        if (m_billing.levering)
            return text;
        // Holds for the whole group, because `geleverd` is part of the key by which rows are
        // grouped.
        if (row.geleverd && row.soort == Soort::Aanvoer)
            text += " (Afgehaald)";
        else if (row.geleverd && row.soort == Soort::Afvoer)
            text += " (Geleverd)";
        return text;
    }

    // The discount percentage for a row, or 0 where the customer has a special price for it: the
    // two are not combined.
    Decimal lineDiscount(const WeighingInvoiceRow& row) const
    {
        // The site is the origin for Aanvoer and the destination for every other kind.
        const PriceQuery query{.soort = row.soort,
                               .product = row.prod,
                               .customer = m_billing.customer.kl_cod,
                               .site = row.soort == Soort::Aanvoer ? row.herkomst : row.bestem,
                               .delivered = row.geleverd,
                               .soilProject = row.grond};
        // Without a discount the answer is 0 either way, so the search for a special price is
        // spared.
        if (m_billing.discount.kk_korting == 0)
            return 0;
        return KlantSpecialePrijs(query) ? Decimal() : m_billing.discount.kk_korting;
    }

    void writeFixedLines()
    {
        writeEach<Klant_factuur_lijnen, Facturatie_lijnen>(
            m_lists.fixedLines, LineSource::Kind::FixedLine,
            [](const Facturatie_lijnen& row) {
                return translated("De factuurlijn %1 werd intussen gewijzigd").arg(row.kf_omschrijving);
            },
            [this](Klant_factuur_lijnen& source) {
                // Fixed lines are looked up and written as products of the kind Intern, whatever
                // the weighings on the document are.
                const Product goods = productOf(Soort::Intern, source.kf_prod);
                put({.produkttype = Soort::Intern,
                     .art = source.kf_prod,
                     .oms = source.kf_omschrijving,
                     .aant = source.kf_aantal,
                     .vkp = source.kf_prijs,
                     .btw = isBlank(goods.av_btw) ? invoiceVat() : goods.av_btw,
                     .imp = isBlank(goods.av_imp) ? sales() : goods.av_imp});
                // Gathering ends here, before anything stored is touched; computing a total must
                // not use up the fixed line.
                if (!m_document)
                    return;
                // This runs inside the document's transaction, so a refusal further on takes the
                // stamp and the removal back.
                source.kf_gefactureerd_datum = now();
                update(source);
                // A line that does not repeat is gone once it is billed. One that repeats stays,
                // with the time of its last billing.
                if (!source.kf_herhaald)
                    remove(source);
            });
    }

    void writeContainers()
    {
        writeEach<Klant_containers, Facturatie_containers>(
            m_lists.containers, LineSource::Kind::Container,
            [](const Facturatie_containers& row) {
                return translated("De container %1 werd intussen gewijzigd").arg(row.kc_code);
            },
            [this](Klant_containers& source) {
                // A container has no product to give a VAT code or an account, so it takes the
                // document's code and the account set for containers.
                put({.oms = KiesTaal(m_taal, "_term.huur") + " " + source.kc_omschrijving,
                     .aant = source.kc_aantal,
                     .vkp = source.kc_huur,
                     .btw = invoiceVat(),
                     .imp = sysvar.facturatie_rekening_containers});
                if (!m_document)
                    return;
                // The container itself stays; only the time of its last billing changes.
                source.kc_facturatie = now();
                update(source);
            });
    }

    /// Bills each listed row whose own row is still there, the first after a blank line. One that changed since the
    /// list was made refuses the document; the total that the screen promises leaves it out.
    template <typename Source, typename Listed>
    void writeEach(const auto& list, LineSource::Kind kind, const auto& refusal, const auto& bill)
    {
        bool first = true;
        for (const Listed& row : Cursor<Listed>(list)) {
            std::optional<Source> source = findById<Source>(row.record);
            // Without a document a missing row merely drops out of the total; with one it refuses
            // the whole document below.
            if (!source && !m_document)
                continue;
            if (!source)
                throw DocumentRefused(refusal(row));
            // The blank line must bill nothing, so the row becomes the source only after it.
            bills({});
            if (std::exchange(first, false))
                putBlank(true);
            bills({.kind = kind, .record = row.record});
            bill(*source);
        }
    }

    LineWriter& m_lines;
    // Null when the lines are only gathered; each change to a stored container or fixed line
    // depends on it.
    DocumentLineWriter* m_document;
    // Null when a real document is written; `bills` then does nothing.
    GatheredLines* m_gathered;
    const Billing& m_billing;
    const WorkingLists& m_lists;
    const std::vector<WeighingInvoiceRow>& m_weighings;
    QString m_taal;
    QString m_weighingWord; ///< "_term.weging" in the customer's language, on each weighing's line
    // Amounts before discount, surcharges included. It serves only to decide on the minimum
    // charge.
    Decimal m_runningTotal;
    // By kind and code. A map keeps its entries in place as it grows, so a reference from
    // productOf stays valid while others are added.
    std::map<std::pair<int, QString>, Product> m_products;
};

} // namespace

namespace invoice_lines {

// A blank or unknown code gives an empty discount record and not a failure, so callers can read
// its percentages without a check.
Klant_korting discountOf(const QString& code)
{
    return isBlank(code) ? Klant_korting() : find(Klant_korting::code, code).value_or(Klant_korting());
}

std::vector<std::pair<DocumentLine, LineSource>> gatheredLines(const Billing& billing, const WorkingLists& lists,
                                                               const std::vector<WeighingInvoiceRow>& weighings)
{
    GatheredLines gathered;
    // Passing a GatheredLines picks the constructor that also notes the sources. Through a plain
    // LineWriter the lines would come without them.
    InvoiceLines(gathered, billing, lists, weighings).writeAll();
    // A member of a local object is copied on return unless it is moved explicitly.
    return std::move(gathered.lines);
}

} // namespace invoice_lines

namespace {

QString automaticDescription()
{
    return translated("AUTOMATISCHE FACTURATIE ") + shortDate(today());
}

// `received` is what was already paid on the weighings together; it goes into `hf_kas`.
void insertInvoiceHeader(const Billing& billing, const QString& number, const QString& counter, Decimal received)
{
    const Klpx& customer = billing.customer;
    F_hfpx header;
    header.hf_doc = "F";
    header.hf_nr = number;
    header.hf_klt = customer.kl_cod;
    header.hf_naam = customer.kl_nam;
    header.hf_bvw = customer.kl_bvw;
    header.hf_srt = customer.kl_srt;
    header.hf_mnt = customer.kl_mnt;
    header.hf_imp = isBlank(customer.kl_imp) ? sysvar.facturatie_rekening_verkopen : customer.kl_imp;
    header.hf_lvw = customer.kl_lvw;
    header.hf_taal = customer.kl_t;
    // The caller's date, which may differ from the day on which the invoice is made, kept in the
    // next field.
    header.hf_dat = billing.date;
    header.hf_datc = today();
    header.hf_omr = 1;
    header.hf_stbtw = billing.choice.btw;
    header.hf_stimp = sysvar.facturatie_rekening_verkopen;
    header.hf_kkon = billing.discount.kk_korting_kontant;
    header.hf_oms = automaticDescription();
    header.hf_detail = true;
    // Without a firm on the screen the invoice is its customer's firm's, or the accounting export of that firm would
    // pass it by.
    header.hf_firma = billing.firma != 0 ? billing.firma : documentFirm(customer);
    header.hf_grond = billing.lot;
    header.hf_ref = billing.choice.klantReferentie;
    header.hf_onze_ref = billing.choice.onzeReferentie;
    header.hf_kas = received;
    header.hf_opmaak = appl.user;
    // The counter is noted only when it is a firm's own; "FAK" is what invoiceCounter gives when
    // there is none.
    if (counter != "FAK")
        header.hf_dagboek = counter;
    insert(header);
}

/// A note carries no firm, soil project, reference of our own or amount received.
void insertNoteHeader(const Billing& billing, const QString& number)
{
    const Klpx& customer = billing.customer;
    F_hlpx header;
    header.hl_nrl = number;
    header.hl_klt = customer.kl_cod;
    header.hl_naam = customer.kl_nam;
    header.hl_bvw = customer.kl_bvw;
    header.hl_lvw = customer.kl_lvw;
    header.hl_mnt = customer.kl_mnt;
    header.hl_imp = isBlank(customer.kl_imp) ? sysvar.facturatie_rekening_verkopen : customer.kl_imp;
    header.hl_dat = billing.date;
    header.hl_datc = today();
    header.hl_omr = 1;
    header.hl_stbtw = billing.choice.btw;
    header.hl_stimp = sysvar.facturatie_rekening_verkopen;
    header.hl_kkon = billing.discount.kk_korting_kontant;
    header.hl_oms = automaticDescription();
    header.hl_taal = customer.kl_t;
    header.hl_detail = true;
    header.hl_ref = billing.choice.klantReferentie;
    header.hl_opmaak = appl.user;
    insert(header);
}

QString writeHeld(const Billing& billing, const InvoicingSelection& selection,
                  const std::vector<WeighingInvoiceRow>& rows, HeldWeighings& held);

QString writeBilling(const Billing& billing, const InvoicingSelection& selection)
{
    // Read once and used both for locking and for the lines, so the document bills exactly the
    // weighings that are held.
    const std::vector<WeighingInvoiceRow> rows = weighingRows(selection.lists.weighings);
    HeldWeighings held = holdWeighings(selection, rows);
    try {
        return writeHeld(billing, selection, rows, held);
    } catch (const FellShort&) {
        // By now the transaction is undone. Inside it, reading again would find this document's
        // own marks and could name the wrong weighing.
        throw whyRefused(held.weighings, selection.filter);
    }
}

// Writes the whole document for weighings that are already locked. It gives up the locks in `held`
// but leaves the weighings there, as whyRefused needs them after a failure.
QString writeHeld(const Billing& billing, const InvoicingSelection& selection,
                  const std::vector<WeighingInvoiceRow>& rows, HeldWeighings& held)
{
    // Marks, header, lines and stamps share one transaction, so a container found missing while
    // the lines are written also takes back the marks.
    return transaction([&] {
        claimCounters();
        const QString counter = billing.levering ? QString("LVB") : invoiceCounter(billing.firma);
        // The callback tells which numbers are in use: notes are looked up in their own table,
        // invoices through documentNumberTaken.
        const QString number = drawCode(counter, documentNumberDigits, [&](const QString& code) {
            return billing.levering ? exists(F_hlpx::code, code) : documentNumberTaken("F", code);
        });
        CleanDoc(billing.levering ? "L" : "F", number);

        // Done before header and lines, so that a weighing taken by another workstation stops the
        // document before they are written.
        markExported(held.weighings, selection.filter);
        Decimal received;
        for (const Weeg* wg : held.weighings)
            received += wg->wg_bedrag_ontvangen;

        if (billing.levering)
            insertNoteHeader(billing, number);
        else
            insertInvoiceHeader(billing, number, counter, received);

        DocumentLineWriter lines =
            billing.levering ? DocumentLineWriter::deliveryNote(number) : DocumentLineWriter::invoice("F", number);
        InvoiceLines(lines, billing, selection.lists, rows, &lines).writeAll();

        // A delivery note is not the customer's last invoice.
        if (auto stamped = find(Klpx::code, billing.customer.kl_cod); stamped && !billing.levering) {
            // The customer was read again just now, so this update does not put back the older
            // copy that `billing` has held since before the transaction.
            stamped->kl_facturatie_laatste = now();
            update(*stamped);
        }
        // Given up here, the weighings' locks stay held until the commit and then go back together.
        held.locks.clear();
        return number;
    });
}

/// Asks, then writes; tells the user why when the invoice cannot be made.
QString confirmAndWrite(InvoicingSelection& selection, DocumentChoice preset, const QString& lot, Date invoiceDate,
                        const ConfirmDocument& confirm, bool levering = false)
{
    // The preset is only a proposal; from here on what the user confirmed counts.
    const auto choice = confirm(preset);
    // No choice means that the user stopped. An empty number tells the callers that no document
    // was made.
    if (!choice)
        return {};
    // Looked up again because the confirmed choice may name another customer than the preset did.
    const auto customer = find(Klpx::code, choice->klant);
    if (!customer) {
        Dsp_Message(translated("Klant niet gevonden : ") + choice->klant);
        return {};
    }
    try {
        return levering ? writeDeliveryNote(selection, *choice, invoiceDate)
                        : writeInvoice(selection, *choice, lot, invoiceDate);
    } catch (const DocumentRefused& refused) {
        // Only a refusal becomes a message; other exceptions pass on to the caller.
        Dsp_Message(refused.message(), MessageKind::Error);
        return {};
    }
}

} // namespace

// Bills the lists as they stand in the selection, without asking anything. The firm comes from the
// selection's filter and decides which counter gives the number.
QString writeInvoice(const InvoicingSelection& selection, const DocumentChoice& choice, const QString& lot,
                     Date invoiceDate)
{
    const auto customer = find(Klpx::code, choice.klant);
    if (!customer)
        throw DocumentRefused(translated("Klant niet gevonden : ") + choice.klant);
    const Billing billing{.customer = *customer,
                          .choice = choice,
                          .discount = discountOf(choice.korting),
                          .lot = lot,
                          .firma = selection.filter.firma,
                          .date = invoiceDate};
    return writeBilling(billing, selection);
}

// Takes the same path as an invoice. `levering` switches the counter to "LVB" whatever the firm
// is, and leaves the customer's last invoice date as it was.
QString writeDeliveryNote(const InvoicingSelection& selection, const DocumentChoice& choice, Date noteDate)
{
    const auto customer = find(Klpx::code, choice.klant);
    if (!customer)
        throw DocumentRefused(translated("Klant niet gevonden : ") + choice.klant);
    const Billing billing{.customer = *customer,
                          .choice = choice,
                          .discount = discountOf(choice.korting),
                          .firma = selection.filter.firma,
                          .date = noteDate,
                          .levering = true};
    return writeBilling(billing, selection);
}

DocumentChoice documentPreset(const QString& customer)
{
    // An unknown customer gives a preset from the settings rather than a failure.
    return presetFor(find(Klpx::code, customer).value_or(Klpx()));
}

DocumentChoice lotPreset(const QString& lot)
{
    const Grond project = find(Grond::code, lot).value_or(Grond());
    DocumentChoice preset = presetFor(find(Klpx::code, project.gr_klt).value_or(Klpx()));
    // Set from the project even when that customer is not found, so that the message after
    // confirming can name the code.
    preset.klant = project.gr_klt;
    // The customer's usual discount is not proposed for a soil project; the user can still choose
    // one.
    preset.korting.clear();
    preset.klantReferentie = project.gr_klant_ref;
    return preset;
}

QString invoiceCounter(int firma)
{
    // As the dossier holds it now: a firm given a counter on another workstation numbers from it at once.
    readFirms();
    // No firm, or a firm without a counter of its own, numbers from the shared "FAK" below.
    if (const Firm firm = appl.firm(firma); firma > 0 && !isBlank(firm.factuur_code))
        return firm.factuur_code;
    return "FAK";
}

namespace {

// Each check that fails tells the user and returns an empty number. The order matters: the amount
// can be judged only after the selection has been filled for this customer.
QString documentOfCustomer(InvoicingSelection& selection, const QString& customerCode, const QString& site,
                           Date invoiceDate, const ConfirmDocument& confirm, bool levering)
{
    const auto customer = find(Klpx::code, customerCode);
    if (!customer) {
        refuse("_facturatie.klant niet gevonden");
        return {};
    }
    // A setting of 0 lets the customers of every firm through; otherwise the customer must belong
    // to the firm that is set.
    if (sysvar.facturatie_klanten_firma != 0 && sysvar.facturatie_klanten_firma != customer->kl_firma) {
        Dsp_Message(translated("Geen facturatie toegelaten voor deze klant (ongeldige firma)"), MessageKind::Error);
        return {};
    }
    // Besides counting, this fills the lists that the total and the document are made from.
    if (selection.select_klant_data(customerCode, site) == 0) {
        refuse("_facturatie.geen wegingen voor klant");
        return {};
    }
    // A total below zero stops here as well, so negative prices do not end up as an invoice.
    if (selection.lists.totals().total <= 0) {
        Dsp_Message(KiesTaal("_facturatie.factuurbedrag is nul"));
        return {};
    }
    const QString number = confirmAndWrite(selection, presetFor(*customer), {}, invoiceDate, confirm, levering);
    // After a document the lists are filled again, since its weighings are now marked. After a
    // refusal or a cancel they stay as they were.
    if (!number.isEmpty())
        selection.select_klant_data(customerCode, site);
    return number;
}

} // namespace

QString facturatie_klant(InvoicingSelection& selection, const QString& customer, const QString& site, Date invoiceDate,
                         const ConfirmDocument& confirm)
{
    return documentOfCustomer(selection, customer, site, invoiceDate, confirm, false);
}

QString levering_klant(InvoicingSelection& selection, const QString& customer, const QString& site, Date noteDate,
                       const ConfirmDocument& confirm)
{
    return documentOfCustomer(selection, customer, site, noteDate, confirm, true);
}

QString facturatie_grond(InvoicingSelection& selection, const QString& lot, Date invoiceDate,
                         const ConfirmDocument& confirm)
{
    const Grond project = find(Grond::code, lot).value_or(Grond());
    // Fills the lists for the soil project and replaces what the selection held before.
    if (selection.select_grond_data(lot) == 0) {
        refuse("_facturatie.geen wegingen voor klant");
        return {};
    }
    if (selection.lists.totals().total <= 0) {
        Dsp_Message(KiesTaal("_facturatie.factuurbedrag is nul"));
        return {};
    }
    // The customer comes from the project by way of lotPreset, and is looked up for the document
    // only after the choice is confirmed.
    const QString number = confirmAndWrite(selection, lotPreset(lot), lot, invoiceDate, confirm);
    if (!number.isEmpty())
        selection.select_grond_data(lot);
    return number;
}

std::vector<WeighingInvoiceRow> weighingRows(const MemoryTable& weighings)
{
    std::vector<WeighingInvoiceRow> rows;
    for (const Facturatie_wegingen& wg : Cursor<Facturatie_wegingen>(weighings).all()) {
        // The order is fixed: writePass tests the first two against their settings and takes the
        // last two as they are.
        const QStringList codes{wg.wg_info_code1, wg.wg_info_code2, wg.wg_toeslag_pomp, wg.wg_toeslag_andere};
        const int soort = wg.wg_soort;
        const Decimal transport = billedTransport(wg.wg_transport_eh, wg.wg_netto, wg.wg_gwm3, wg.wg_prijs_transport);
        const Decimal quantity = billedQuantity(wg.wg_eh, wg.wg_netto, wg.wg_gwm3);
        // Rounded before the amount is worked out, so that the amount follows from the price on
        // the line: 7.254 is billed as 7.25.
        const Decimal price = wg.wg_prijs.rounded(2);
        // Both dates start as the weighing's own; grouping widens them to a period.
        rows.push_back({.soort = soort,
                        .datumVan = wg.wg_wg1adat,
                        .datumTot = wg.wg_wg1adat,
                        .prod = wg.wg_prod,
                        .aantal = quantity,
                        .eh = wg.wg_eh,
                        .herkomst = wg.wg_herkomst,
                        .bestem = wg.wg_bestem,
                        .grond = wg.wg_grond,
                        .prijs = price,
                        .transportEh = wg.wg_transport_eh,
                        .prijsTransport = transport,
                        .totaal = billedAmount(wg.wg_eh, wg.wg_netto, wg.wg_gwm3, price, transport),
                        .bedragOntvangen = wg.bedrag_ontvangen,
                        .geleverd = wg.wg_geleverd,
                        .weighingCodes = {wg.wg_code},
                        .wgNr = wg.wg_nr,
                        .wgCode = wg.wg_code,
                        .factinfo = wg.wg_factinfo,
                        .wg2adat = wg.wg_wg2adat,
                        .surchargeCodes = codes});
    }
    return rows;
}

std::vector<WeighingInvoiceRow> select_wegingen_factuur(const MemoryTable& weighings, int soort, const QString& layout,
                                                        bool withSurcharges)
{
    return select_wegingen_factuur(weighingRows(weighings), soort, layout, withSurcharges);
}

// Keeps the rows of one kind, with or without surcharges, then sorts them for an itemised layout
// or merges them for a grouped one. No match gives an empty list.
std::vector<WeighingInvoiceRow> select_wegingen_factuur(const std::vector<WeighingInvoiceRow>& weighings, int soort,
                                                        const QString& layout, bool withSurcharges)
{
    std::vector<WeighingInvoiceRow> rows;
    for (const WeighingInvoiceRow& row : weighings) {
        // One filled code of the four is enough, so each weighing falls in exactly one of the two
        // passes of its kind.
        const bool hasSurcharges =
            std::ranges::any_of(row.surchargeCodes, [](const QString& code) { return !isBlank(code); });
        if (row.soort == soort && hasSurcharges == withSurcharges)
            rows.push_back(row);
    }
    // "W" and "P" merge weighings, by site and without regard to site; "D" itemises them with the
    // site in the order. Other layouts are itemised without it.
    const bool grouped = layout == "W" || layout == "P";
    const bool bySite = layout == "W" || layout == "D";
    // Rows merge only when all of this is equal, as a line has room for one price and one unit: 10
    // t at 7.25 and 5 t at 7.50 stay two lines. Without `bySite` the sites count as equal.
    const auto key = [&](const WeighingInvoiceRow& row) {
        return std::tuple(bySite ? row.herkomst : QString(), bySite ? row.bestem : QString(), row.prod, row.eh,
                          row.prijs, row.geleverd, row.transportEh, row.prijsTransport);
    };
    if (!grouped) {
        // Product comes first, so that rows under one product heading stand together; the weighing
        // number comes last.
        std::ranges::stable_sort(rows, [&](const auto& a, const auto& b) {
            return std::tuple(a.prod, bySite ? a.herkomst : QString(), bySite ? a.bestem : QString(), a.wgNr) <
                   std::tuple(b.prod, bySite ? b.herkomst : QString(), bySite ? b.bestem : QString(), b.wgNr);
        });
        return rows;
    }
    // Sorting on the same key puts equal rows next to each other, which is why the loop compares
    // each row with the last group only.
    std::ranges::stable_sort(rows, [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::vector<WeighingInvoiceRow> groups;
    for (const WeighingInvoiceRow& row : rows) {
        // Two rows of 19.50 and 17.58 with the same key become one of 37.08 that counts two
        // weighings and lists both codes.
        if (!groups.empty() && key(groups.back()) == key(row)) {
            WeighingInvoiceRow& group = groups.back();
            ++group.aantalWegingen;
            group.datumVan = std::min(group.datumVan, row.datumVan);
            group.datumTot = std::max(group.datumTot, row.datumTot);
            group.aantal += row.aantal;
            group.totaal += row.totaal;
            group.bedragOntvangen += row.bedragOntvangen;
            group.weighingCodes += row.weighingCodes;
        } else {
            // A group stands for its weighings together, so it loses the single number and code,
            // even when it holds just one; `weighingCodes` still names them.
            WeighingInvoiceRow group = row;
            group.wgNr.clear();
            group.wgCode.clear();
            groups.push_back(group);
        }
    }
    return groups;
}

} // namespace quendral

/*
 * Builds the printed form of an order from its stored sections and lines, and hands it to the
 * report as tables, records and variables. Lines with something left to confirm go through
 * OrderBuilder, which appends their rows and adds the same amounts to the VAT summary. After the
 * last line the summary is settled, the closing rows are added and the rows are sorted.
 * orderPrintedTotal repeats the sums without making rows, so a change to what a line adds in one
 * place has to be made in the other too.
 */
#include "invoicing/rules/order_print.h"

#include "invoicing/rules/report_rows.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_kapx.h"
#include "schema/f_ropx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"

namespace quendral {
namespace {

// orderReportData fills these columns by position, so a column added, moved or dropped here needs
// the same change in its rows.add. The year fk_levjj stands before the week fk_levww, the other
// way round than in NoteRow.
const char* const rowColumns = R"(
  fk_rnr text(6)
  fk_det text(6)
  fk_roms text(50)
  fk_omstot text(50)
  fk_afddet logical
  fk_munt text(3)
  fk_taal text(1)
  fk_gro text(3)
  fk_art text(25)
  fk_afdpr logical
  fk_backorder decimal(12,2)
  fk_btw text(1)
  fk_kort decimal(6,2)
  fk_afdhf logical
  fk_lnr text(6)
  fk_doms memo
  fk_aant decimal(14,4)
  fk_vke text(4)
  fk_prijs decimal(15,4)
  fk_totprijs decimal(15,4)
  fk_gewicht decimal(9,3)
  fk_klein logical
  fk_levjj integer(4)
  fk_levww integer(2)
  fk_maat1 text(5)
  fk_maat2 text(5)
  fk_maat3 text(5)
  fk_afm1 decimal(8,2)
  fk_afm2 decimal(8,2)
  fk_afm3 decimal(8,2)
  fk_inhoud decimal(14,2)
  fk_eenh text(5)
)";

/// What the VAT summary of an order's confirmation reckons with.
DocumentSource orderSource(const F_hopx& header, const QString& taal)
{
    return {.srt = header.ho_srt,
            .taal = taal,
            .glkort = header.ho_glkort,
            .kkon = header.ho_kkon,
            .port = header.ho_port,
            .fisk = header.ho_fisk,
            .fiskbtw = header.ho_fiskbtw,
            .emptiesWithoutGlobalDiscount = false,
            .emptiesWithoutCashDiscount = false};
}

/// The VAT code of a line's contribution: the order's standard code when that is export or exempt, else the
/// dossier's.
QString contributionVatCode(const F_hopx& header)
{
    // The line's own code plays no part: with standard code "1", a line with code "2" still has
    // its contribution under ms_btw.
    const QString& standard = header.ho_stbtw;
    return standard == "E" || standard == "N" ? standard : ms_btw;
}

Decimal contributionAmount(const F_dopx& line, const PrintRules& rules)
{
    // Neither the unit nor the discount of the line counts here. Three at 0.124 give 0.372, which
    // is 0.37 with two document decimals; a quantity of zero bills the contribution once.
    return (ZeroIsOne(line.do_aant) * line.do_recupel).rounded(rules.documentDecimals);
}

/// The language of the customer, in which the order is confirmed.
QString confirmationLanguage(const F_hopx& header)
{
    return find(Klpx::code, header.ho_klt).value_or(Klpx()).kl_t;
}

// Holds the order by reference, so the order must outlive it. The rules and language of the order
// must be set before the first addLine, which reads both.
struct OrderBuilder {
    PrintedOrder& order;
    DocumentSource document;
    QString munt;

    void addLine(const F_dopx& line, const F_ropx& section)
    {
        if (nothingLeftToConfirm(line))
            return;
        NoteRow row{.rnr = section.ro_rnr,
                    .det = line.do_det,
                    .roms = section.ro_oms,
                    .afddet = true,
                    .munt = munt,
                    .taal = order.taal,
                    .gro = line.do_grc,
                    .art = line.do_art,
                    .afdpr = true,
                    .btw = line.do_btw,
                    .afdhf = section.ro_afdhf,
                    .doms = rowText(1, line.do_grc, line.do_art, line.do_oms, piecesOf(line.do_hoev, line.do_stuks)),
                    .aant = line.do_aant,
                    .vke = line.do_vke,
                    .kort = line.do_kort,
                    .prijs = line.do_vkp.rounded(ms_prtdec),
                    .maat1 = line.do_maat1,
                    .maat2 = line.do_maat2,
                    .maat3 = line.do_maat3,
                    .afm1 = line.do_afm1,
                    .afm2 = line.do_afm2,
                    .afm3 = line.do_afm3,
                    .inhoud = line.do_inhoud,
                    .eenh = line.do_eenh,
                    .levww = line.do_levww,
                    .levjj = line.do_levjj};
        // Reckoned from the line's own price and not from row.prijs, which is rounded to
        // ms_prtdec. The row and the VAT summary get the same amount.
        row.totprijs = orderLineAmount(line, order.rules);
        order.rows << row;
        order.vat.add(line.do_btw, row.totprijs, document);

        if (line.do_recupel != 0) {
            // The copy keeps the section and line number, so that the final sort leaves it below
            // its line. Its discount becomes zero because contributionAmount takes none off.
            NoteRow contribution = row;
            contribution.btw = contributionVatCode(order.header);
            contribution.doms = KiesTaal(order.taal, "RECUPEL");
            contribution.kort = 0;
            contribution.prijs = line.do_recupel;
            contribution.totprijs = contributionAmount(line, order.rules);
            order.rows << contribution;
            order.vat.add(contribution.btw, contribution.totprijs, document);
        }

        const auto article = find(F_arpx::arcod, line.do_grc, line.do_art);
        if (!line.do_afddet || !article || isBlank(article->ar_link))
            return;
        // Components get no price or amount and stay out of the VAT summary: the line above them
        // already carries the whole amount.
        for (const F_sarpx& component : Cursor(F_sarpx::code).prefix({article->ar_link})) {
            order.rows << NoteRow{.rnr = section.ro_rnr,
                                  .det = line.do_det,
                                  .roms = section.ro_oms,
                                  .afddet = section.ro_afddet,
                                  .taal = order.taal,
                                  .gro = component.sar_grc,
                                  .art = component.sar_art,
                                  .btw = line.do_btw,
                                  .klein = true,
                                  .doms = component.sar_omn,
                                  .aant = component.sar_aant,
                                  .vke = component.sar_vke};
        }
    }
};

} // namespace

Decimal orderLineAmount(const F_dopx& line, const PrintRules& rules)
{
    // The price is rounded before it is multiplied. With two decimals throughout and a unit that
    // leaves the price as it is, 10 at 1.239 less 5% is 10 x 1.24 = 12.40, then 11.78; rounding
    // only at the end would give 11.77.
    const Decimal price = line.do_vkp.rounded(rules.lineDecimals);
    return MinPercent(ZeroIsOne(line.do_aant) * PrEH(price, line.do_vke), line.do_kort).rounded(rules.documentDecimals);
}

bool nothingLeftToConfirm(const F_dopx& line)
{
    // A quantity of zero alone does not drop a line: while nothing is delivered it is still
    // confirmed, and billed as one. Once something is delivered, zero means that nothing is left,
    // and without this test ZeroIsOne would bill one more.
    return !isBlank(line.do_afboekcode) || (line.do_gelev != 0 && line.do_aant <= 0);
}

Decimal orderLinesTotal(const F_hopx& header, const std::vector<F_dopx>& lines)
{
    const PrintRules rules = printRulesFor(header.ho_mnt, QString());
    Decimal total;
    for (const F_dopx& line : lines) {
        if (!nothingLeftToConfirm(line))
            total += orderLineAmount(line, rules);
    }
    return total;
}

Decimal orderPrintedTotal(const F_hopx& header, const std::vector<F_dopx>& lines)
{
    const QString taal = confirmationLanguage(header);
    const PrintRules rules = printRulesFor(header.ho_mnt, taal);
    const DocumentSource document = orderSource(header, taal);
    VatSummary vat;
    for (const F_dopx& line : lines) {
        if (nothingLeftToConfirm(line))
            continue;
        vat.add(line.do_btw, orderLineAmount(line, rules), document);
        if (line.do_recupel != 0)
            vat.add(contributionVatCode(header), contributionAmount(line, rules), document);
    }
    // Settling has to follow the last add and come before the totals are read.
    vat.settle(document, rules);
    return vat.totals.amount;
}

std::optional<PrintedOrder> printedOrder(const QString& number)
{
    auto header = find(F_hopx::code, number);
    if (!header)
        return std::nullopt;
    const auto currency = find(Mntpx::code, header->ho_mnt);
    // The rate is that of the order's own date. It is stored before the header is copied into the
    // result, so both hold the same rate, and it stays stored when the print is refused further
    // on.
    header->ho_omr = currency ? PrMuntCoef(header->ho_dat, header->ho_mnt) : Decimal(1);
    update(*header);

    PrintedOrder order{.header = *header, .taal = confirmationLanguage(*header), .rate = header->ho_omr};
    order.rules = printRulesFor(header->ho_mnt, order.taal);
    OrderBuilder build{
        .order = order, .document = orderSource(*header, order.taal), .munt = currency.value_or(Mntpx()).mt_munt};
    for (const F_ropx& section : Cursor(F_ropx::code).prefix({number}))
        for (const F_dopx& line : Cursor(F_dopx::code).prefix({number, section.ro_rnr}))
            build.addLine(line, section);
    order.vat.settle(build.document, order.rules);
    // A refused order goes back unsorted and without its closing rows, so a caller has to look at
    // refusal before it uses the rows.
    if (order.vat.tooManyCodes()) {
        order.refusal = translated("Meer dan vijf BTW-codes: het document kan niet worden afgedrukt");
        return order;
    }
    // The order says its global discount in Dutch, whatever its language.
    addClosingRows(order.rows, order.vat, globalDiscountText(QString(), header->ho_glkort), header->ho_port, build.munt,
                   order.taal);
    // The sort has to be stable: a contribution and the components compare equal to their line,
    // and only the order in which they were added keeps them below it.
    std::ranges::stable_sort(
        order.rows, [](const NoteRow& a, const NoteRow& b) { return std::tie(a.rnr, a.det) < std::tie(b.rnr, b.det); });
    return order;
}

ReportData orderReportData(const PrintedOrder& order)
{
    const F_hopx& header = order.header;
    const Klpx customer = find(Klpx::code, header.ho_klt).value_or(Klpx());
    const MemoryTable rows("fakt2", rowColumns);
    for (const NoteRow& row : order.rows) {
        // The blank values hold the places of fk_omstot, fk_backorder, fk_lnr and fk_gewicht;
        // without them the later values would shift into the wrong columns.
        rows.add({row.rnr,   row.det,   row.roms,  QString(),    row.afddet, row.munt,  row.taal,   row.gro,
                  row.art,   row.afdpr, Decimal(), row.btw,      row.kort,   row.afdhf, QString(),  row.doms,
                  row.aant,  row.vke,   row.prijs, row.totprijs, Decimal(),  row.klein, row.levjj,  row.levww,
                  row.maat1, row.maat2, row.maat3, row.afm1,     row.afm2,   row.afm3,  row.inhoud, row.eenh});
    }
    const MemoryTable vat = vatSummaryRows("tfakbtw", order.vat.groups);
    const auto second = find(Mntpx::code, ms_munt2);

    // AfdArt and AfdPr are fixed, as an order takes no NotePrintChoices; the 1 agrees with the
    // style that addLine passes to rowText.
    ReportData data(rows);
    data.with("f_hopx", header)
        .with("klpx", customer)
        .with("lwpx", rowOrBlank(Lwpx::code, header.ho_lvw))
        .with("bwpx", rowOrBlank(Bwpx::code, header.ho_bvw))
        .with("f_kapx", rowOrBlank(F_kapx::adres, header.ho_klt, header.ho_levad))
        .with("ldpx", rowOrBlank(Ldpx::code, customer.kl_lnd))
        .with("nrpx", rowOrBlank(Nrpx::master, "ORD"))
        .with("mntpx", rowOrBlank(Mntpx::code, header.ho_mnt))
        .relate("tfakbtw", Cursor(vat.table()))
        .set("FakNr", header.ho_nr)
        .set("AfdDat", today())
        .set("AfdArt", 1)
        .set("AfdPr", true)
        .set("pv_form", false)
        .set("Taal", order.taal)
        .set("Munt2", second ? second->mt_munt : QString())
        .set("MntOmr", order.rate)
        .set("MntRnd", order.rules.documentDecimals)
        .set("MntRndTot", order.rules.totalDecimals)
        .set("AantDec", quantityDecimals(order.rows, &NoteRow::aant));
    setVatTotals(data, order.vat.totals, order.vat.globalDiscount, order.vat.postageVatCode);
    return data;
}

} // namespace quendral

/*
 * Builds the data set that an invoice's print layout reads, from a stored header and the rows and
 * totals worked out for printing. The path starts at a document's kind and number: the header is
 * found, given its date and rate and saved, then the print rules for its currency and the
 * customer's language shape both the rows and the report fields. Building a report therefore
 * writes to the database, though it does not mark the document as printed; that is a separate
 * call.
 */
#include "invoicing/rules/invoice_report.h"

#include "invoicing/rules/report_rows.h"
#include "lib/dates/periods.h"
#include "lib/money/currency.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_kapx.h"
#include "schema/firma.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/titels.h"

namespace quendral {
namespace {

// The order of these columns is a contract with `invoiceReportData`, which adds each row's values
// by position. A column added, dropped or moved here needs the same change there, or values land
// under the wrong names.
const char* const lineColumns = R"(
  fk_rnr text(6)
  fk_det text(7)
  fk_gro text(3)
  fk_art text(25)
  fk_doms memo
  fk_aant decimal(15,4)
  fk_vke text(4)
  fk_prijs decimal(15,4)
  fk_transport decimal(11,2)
  fk_totprijs decimal(15,4)
  fk_btw text(1)
  fk_kort decimal(6,2)
  fk_afdhf logical
  fk_levdat date
  fk_bonnr text(12)
  fk_alg integer(5)
  fk_gewicht decimal(9,3)
  fk_maat1 text(5)
  fk_maat2 text(5)
  fk_maat3 text(5)
  fk_afm1 decimal(11,4)
  fk_afm2 decimal(11,4)
  fk_afm3 decimal(11,4)
  fk_inhoud decimal(15,3)
  fk_eenh text(5)
  fk_munt text(3)
  fk_taal text(1)
  fk_fisk logical
  fk_winkel decimal(15,4)
  fk_totwinkel decimal(15,4)
  fk_klein logical
  fk_afddet logical
  fk_afdpr logical
  fk_transportbedrag decimal(15,4)
)";

} // namespace

// Firm 1 and below skip the lookup and take the system settings. A higher number does so too when
// its record is missing or has a blank name, so the document still gets a sender.
void setDocumentFirm(ReportData& data, int firm)
{
    const auto other = firm > 1 ? find(Firma::code, NullLead(firm, 6)) : std::nullopt;
    if (other && !isBlank(other->fi_naam)) {
        data.firm = other->fi_naam.trimmed();
        // Only the name comes from the firm's record. The address, phone and VAT fields are
        // blanked so that the settings' details are not printed under another firm's name.
        for (const char* name : {"Firma_straat", "Firma_pnr", "Firma_wpl", "Firma_tel", "Firma_btw"})
            data.set(name, QString());
        return;
    }
    data.firm = ms_fnaam.trimmed();
    data.set("Firma_straat", ms_fstraat.trimmed())
        .set("Firma_pnr", ms_fpnr.trimmed())
        .set("Firma_wpl", ms_fwpl.trimmed())
        .set("Firma_tel", ms_ftel1.trimmed())
        .set("Firma_btw", ms_fbtw.trimmed());
}

// A customer or currency that is not found becomes an empty record, so the report is still built,
// with those fields blank.
ReportData invoiceReportData(const F_hfpx& header, const PrintedInvoice& printed, const PrintRules& rules)
{
    const Klpx customer = find(Klpx::code, header.hf_klt).value_or(Klpx());
    const Mntpx currency = find(Mntpx::code, header.hf_mnt).value_or(Mntpx());
    const MemoryTable lines("fakt2", lineColumns);
    for (const PrintRow& row : printed.rows) {
        // The part of the amount that is transport, which the document prints as an amount of its own.
        const Decimal transport = row.transport.rounded(rules.documentDecimals);
        // Transport goes in twice: as it stands in `fk_transport`, and rounded in the last column.
        // With two document decimals, 12.3412 is passed there as 12.34. `fk_totwinkel` gets a zero
        // on every row.
        lines.add({row.rnr,    row.det,       row.grc,      row.art,    row.doms,         row.aant,      row.vke,
                   row.prijs,  row.transport, row.totprijs, row.btw,    row.kort,         row.afdhf,     row.levdat,
                   row.bonnr,  row.alg,       row.gewicht,  row.maat1,  row.maat2,        row.maat3,     row.afm1,
                   row.afm2,   row.afm3,      row.inhoud,   row.eenh,   currency.mt_munt, customer.kl_t, header.hf_fisk,
                   row.winkel, Decimal(),     row.klein,    row.afddet, row.afdpr,        transport});
    }
    const MemoryTable vat = vatSummaryRows("btw", printed.groups);
    const MemoryTable secondVat = vatSummaryRows("btw2", printed.secondGroups);
    // Stays empty when the rules ask for no second currency, or when its code is not found.
    const QString secondCurrency = rules.second ? find(Mntpx::code, ms_munt2).value_or(Mntpx()).mt_munt : QString();

    ReportData data(lines);
    data.with("f_hfpx", header)
        .with("klpx", customer)
        .with("bwpx", rowOrBlank(Bwpx::code, header.hf_bvw))
        .with("lwpx", rowOrBlank(Lwpx::code, customer.kl_lvw))
        .with("ldpx", rowOrBlank(Ldpx::code, customer.kl_lnd))
        .with("titels", rowOrBlank(Titels::code, customer.kl_titel))
        .with("f_kapx", rowOrBlank(F_kapx::adres, header.hf_klt, header.hf_levad))
        .with("mntpx", rowOrBlank(Mntpx::code, header.hf_mnt))
        .relate("btw", Cursor(vat.table()))
        .relate("btw2", Cursor(secondVat.table()))
        .set("Munt2", secondCurrency)
        .set("TotKortMnt2", printed.secondGlobalDiscount)
        .set("TotBedrag2", printed.secondTotals.amount)
        .set("TotBtw2", printed.secondTotals.vat)
        .set("FakNr", header.hf_nr)
        .set("AfdDat", today())
        .set("Taal", customer.kl_t)
        .set("MntRnd", rules.documentDecimals)
        .set("MntRndTot", rules.totalDecimals)
        .set("MntOMR", header.hf_omr)
        .set("AfdArt", rules.descriptionStyle)
        .set("AantDec", quantityDecimals(printed.rows, &PrintRow::aant))
        .set("TeBetalen", printed.payable)
        .set("Vervaldatum", VVDAT(header.hf_bvw, header.hf_dat));
    setVatTotals(data, printed.totals, printed.globalDiscount, printed.postageVatCode);
    setDocumentFirm(data, header.hf_firma);
    return data;
}

// An existing date is kept, so a reprint does not move the invoice to today.
void prepareForPrint(F_hfpx& header)
{
    if (header.hf_dat.isEmpty())
        header.hf_dat = today();
    // Needs the date filled in above, since the rate is looked up for that day. It is looked up
    // again at each print and replaces the stored one.
    header.hf_omr = PrMuntCoef(header.hf_dat, header.hf_mnt);
    update(header);
}

// Gives nothing, and writes nothing, when no header has this kind and number.
std::optional<ReportData> invoiceReport(const QString& kind, const QString& number, const QString& title)
{
    auto header = find(F_hfpx::code, kind, number);
    if (!header)
        return std::nullopt;
    // Must come before the report data is built: the due date is derived from `hf_dat`, and the
    // printed rate is read from `hf_omr`.
    prepareForPrint(*header);
    const Klpx customer = find(Klpx::code, header->hf_klt).value_or(Klpx());
    const PrintRules rules = printRulesFor(header->hf_mnt, customer.kl_t);
    ReportData data = invoiceReportData(*header, printedInvoice(documentSource(*header), rules), rules);
    data.set("Titel", title);
    return data;
}

QString documentFileName(const QString& kind, const QString& number, const QString& language)
{
    // Every kind other than a credit note is named as an invoice. The result has no file
    // extension.
    return translated(language, kind == DocumentKind::CreditNote ? "Kredietnota" : "Factuur") + " " + number;
}

// A number that is not found is passed over silently.
void markPrinted(const QString& kind, const QString& number)
{
    if (auto header = find(F_hfpx::code, kind, number)) {
        header->hf_afd = "*";
        update(*header);
    }
}

} // namespace quendral

/*
 * Builds the print data of a posted document again from its history rows. reprintReport leads: it
 * settles date and rate in the history header, chooses language and rules, and hands header and
 * lines to the ordinary print as if the document were still open. To the printed rows it then adds
 * copies in the second currency, components and a summary per goods code, and sorts everything by
 * rnr and det. The order matters, because the header copy needs the settled date and rate, and the
 * added rows take their amounts from the printed ones.
 */
#include "accounting/rules/reprint.h"

#include "invoicing/rules/invoice_report.h"
#include "invoicing/rules/printed_invoice.h"
#include "lib/money/currency.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_fhpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_kapx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"

namespace quendral {
namespace {

// Longest det that the added rows may have; what is longer is cut at the end.
constexpr int detailWidth = 7;
// Compared as text, so an empty code or "01012100" falls below it and "84713000" passes.
const QString lowestGoodsCode = QStringLiteral("10000000");

/// The open header that the print reads, made of the history's: each field of the same name after the prefix.
F_hfpx asOpenHeader(const F_fhhpx& history)
{
    // Drops the three characters of the prefix and looks for the rest behind "fhh_": hf_dat takes
    // fhh_dat. A field without a counterpart in the history keeps its default.
    F_hfpx header;
    for (const Field& field : header.table().fields()) {
        if (const Field* own = history.table().findField("fhh_" + field.name.mid(3)))
            header.set(field, history.get(*own));
    }
    return header;
}

// Used for the components only; the document's own lines get the style through the print rules.
// Style 3 puts the code on a first line and the text below it, but gives the text alone when there
// is no article code. An unknown style counts as 1.
QString describe(int style, const QString& group, const QString& article, const QString& text)
{
    switch (style) {
    case 2: return trimRight(group + " " + article);
    case 3: return isBlank(article) ? trimRight(text) : group + " " + trimRight(article) + "\r\n" + trimRight(text);
    default: return trimRight(text);
    }
}

struct Contribution {
    Decimal F_fhpx::*amount;
    const char* code;
};
// The order here is the order in which the contributions appear under a line.
const Contribution contributions[] = {{&F_fhpx::fh_recupel, "RECUPEL"},
                                      {&F_fhpx::fh_auvibel, "AUVIBEL"},
                                      {&F_fhpx::fh_reprobel, "REPROBEL"},
                                      {&F_fhpx::fh_bebat, "BEBAT"}};

/// Before a reprint: an empty date becomes today, and the exchange rate that of its date. Both are stored.
void prepareForReprint(F_fhhpx& history)
{
    if (history.fhh_dat.isEmpty())
        history.fhh_dat = today();
    // The rate is looked up again at each reprint, also when the date was already filled. A
    // currency without a row in Mntpx gets 1.
    const auto currency = find(Mntpx::code, history.fhh_mnt);
    history.fhh_omr = currency ? PrMuntCoef(history.fhh_dat, history.fhh_mnt) : Decimal(1);
    update(history);
}

/// The language of the document: that of its delivery address, else its customer's. A delivery address that the
/// customer no longer has refuses the reprint.
QString reprintLanguage(const F_fhhpx& history, const Klpx& customer)
{
    if (isBlank(history.fhh_levad))
        return customer.kl_t;
    const auto address = find(F_kapx::adres, history.fhh_klt, history.fhh_levad);
    if (!address)
        throw Error(translated("Ongeldig leveringsadres"));
    return isBlank(address->ka_taal) ? customer.kl_t : address->ka_taal;
}

/// The rules of the print, with the clerk's choices. Each line bills what the first print billed for it.
PrintRules reprintRules(const F_fhhpx& history, const QString& language, const ReprintChoice& choice)
{
    PrintRules rules = printRulesFor(history.fhh_mnt, language);
    rules.descriptionStyle = choice.descriptionStyle;
    // Set after printRulesFor, so it holds whatever that chose; historySource passes no delivery
    // date along with the lines.
    rules.byDeliveryDate = false;
    return rules;
}

/// The document as the print reads it, of its history rows: the header as an open one's, each line followed by its
/// contributions.
DocumentSource historySource(const F_hfpx& header, const std::vector<F_fhpx>& lines, const QString& language,
                             const ReprintChoice& choice)
{
    DocumentSource source = documentSourceHeader(header);
    // A document with "E" or "N" keeps that code for its contributions; otherwise they take the
    // general code of the settings, not the one of their line.
    const QString contributionVat =
        header.hf_stbtw == "E" || header.hf_stbtw == "N" ? header.hf_stbtw : QString(ms_btw);
    for (const F_fhpx& line : lines) {
        source.lines << SourceLine{.rnr = line.fh_rnr,
                                   .det = line.fh_det,
                                   .grc = line.fh_gro,
                                   .art = line.fh_art,
                                   .oms = line.fh_oms,
                                   .aant = line.fh_aan,
                                   .vke = line.fh_ehc,
                                   .vkp = line.fh_evv,
                                   .kort = line.fh_kor,
                                   .transport = choice.withTransport ? line.fh_transport : Decimal(),
                                   .btw = line.fh_btw,
                                   .hoev = line.fh_hoev,
                                   .stuks = line.fh_stuks};
        for (const Contribution& contribution : contributions) {
            const Decimal amount = line.*contribution.amount;
            if (amount == 0)
                continue;
            // The contribution is a price per piece, billed for the line's quantity: 0.05 on 3
            // pieces gives 0.15. It shares rnr and det with its line, so the stable sort in
            // reprintReport leaves it behind that line. It has no article code, which keeps
            // articleRows from taking it for the line itself.
            source.lines << SourceLine{.rnr = line.fh_rnr,
                                       .det = line.fh_det,
                                       .oms = KiesTaal(language, contribution.code),
                                       .aant = line.fh_aan,
                                       .vkp = amount,
                                       .btw = contributionVat,
                                       .groupEvenWhenZero = true};
        }
    }
    return source;
}

/// A copy of each priced line in the second currency, under it.
QList<PrintRow> secondCurrencyRows(const QList<PrintRow>& rows, const PrintRules::SecondCurrency& second)
{
    QList<PrintRow> copies;
    for (const PrintRow& row : rows) {
        // Rows without a price have nothing to convert, and small rows get no copy.
        if (!row.afdhf || row.klein || row.prijs == 0)
            continue;
        PrintRow copy = row;
        copy.klein = true;
        copy.doms.clear();
        copy.btw.clear();
        copy.aant = 0;
        copy.transport = 0;
        copy.vke = ms_muntafk2;
        // The price is converted and rounded first, and the total is worked out from that price,
        // so that the two agree on the copy. The quantity must come from the original row, because
        // that of the copy has just been cleared.
        copy.prijs = second.convert(row.prijs).rounded(second.lineDecimals);
        copy.totprijs = printLineAmount({row.aant, copy.prijs, row.kort}, second.lineDecimals, second.documentDecimals);
        // The extra "0" places the copy after its line and before the next: "010" gives "0100",
        // which sorts before "011". A det that already fills the width stays the same, and then
        // the stable sort keeps the copy behind, as it is appended later.
        copy.det = (row.det + "0").left(detailWidth);
        copies << copy;
    }
    return copies;
}

/// The components of a composed article, without prices, under its line.
QList<PrintRow> componentRows(const F_fhpx& line, const F_arpx& article, int descriptionStyle)
{
    QList<PrintRow> rows;
    for (const F_sarpx& part : Cursor<F_sarpx>().where(col(&F_sarpx::sar_cod) == article.ar_link)) {
        // No price is filled in and afdpr is off. The det is that of the line with the component's
        // number behind it, cut to the width: "010" and "02" give "01002".
        rows << PrintRow{.rnr = {},
                         .det = (line.fh_det + part.sar_lnr).left(detailWidth),
                         .grc = part.sar_grc,
                         .art = part.sar_art,
                         .doms = describe(descriptionStyle, part.sar_grc, part.sar_art, part.sar_omn),
                         .aant = part.sar_aant,
                         .vke = part.sar_vke,
                         .btw = line.fh_btw,
                         .klein = true,
                         .afdpr = false};
    }
    return rows;
}

/// Per goods code: amount and weight.
using GoodsSummary = QMap<QString, std::pair<Decimal, Decimal>>;

/// The summary per goods code that a customer abroad gets, after the lines.
QList<PrintRow> intrastatRows(const GoodsSummary& goods, const std::optional<Mntpx>& currency)
{
    if (goods.isEmpty())
        return {};
    const QString abbreviation = currency ? currency->mt_munt.trimmed() : QString();
    const QString sign = abbreviation == "EUR" ? QStringLiteral("€") : abbreviation;
    // These rows share one rnr and have no det, so the stable sort keeps them as built here:
    // heading, dashes, then the codes in ascending order.
    QList<PrintRow> rows{PrintRow{.rnr = "888888", .doms = "INTRASTAT", .afdhf = false, .afddet = false},
                         PrintRow{.rnr = "888888", .doms = QString(18, '-'), .afdhf = false, .afddet = false}};
    for (auto code = goods.cbegin(); code != goods.cend(); ++code) {
        // The weight is rounded only here, after adding up: two lines of 0.4 show as 1 kg. Without
        // a known currency the amount stands without a sign.
        const QString text = code.key() + "\t" + sign + code->first.toString(2).leftJustified(14) + "\t" +
                             code->second.rounded(0).toString(0) + " kg";
        rows << PrintRow{.rnr = "888888", .doms = text, .afdhf = false, .afddet = false};
    }
    return rows;
}

/// What the reprint adds of the articles of its lines: their components and, for a customer abroad, the summary per
/// goods code of their amounts and weights.
QList<PrintRow> articleRows(const std::vector<F_fhpx>& lines, const PrintedInvoice& printed, bool abroad,
                            const std::optional<Mntpx>& currency, int descriptionStyle)
{
    QList<PrintRow> added;
    GoodsSummary goods;
    for (const F_fhpx& line : lines) {
        const auto article = find(F_arpx::arcod, line.fh_gro, line.fh_art);
        if (!article)
            continue;
        if (abroad && article->ar_intra >= lowestGoodsCode) {
            // Takes the amount that the print worked out for this line, found by det and article
            // code. A line that was not printed adds nothing to the amount, though its weight
            // still counts.
            const auto row = std::ranges::find_if(printed.rows, [&](const PrintRow& r) {
                return r.afdhf && !r.klein && r.det == line.fh_det && r.art == line.fh_art;
            });
            auto& [amount, weight] = goods[article->ar_intra];
            amount += row == printed.rows.end() ? Decimal() : row->totprijs;
            weight += line.fh_aan * article->ar_gew;
        }
        if (line.fh_afddet && !isBlank(article->ar_link))
            added << componentRows(line, *article, descriptionStyle);
    }
    return added << intrastatRows(goods, currency);
}

} // namespace

std::optional<ReportData> reprintReport(const QString& kind, const QString& number, const ReprintChoice& choice)
{
    auto history = find(F_fhhpx::code, kind, number);
    if (!history)
        return std::nullopt;
    // Must come before asOpenHeader, which copies the date and rate stored here.
    prepareForReprint(*history);
    // A customer who is gone leaves an empty record: no language of its own, and not treated as
    // abroad.
    const Klpx customer = find(Klpx::code, history->fhh_klt).value_or(Klpx());
    const QString language = reprintLanguage(*history, customer);
    const PrintRules rules = reprintRules(*history, language, choice);
    // Read into a list because the lines are walked twice, for the print and for the articles.
    const auto lines = Cursor(F_fhpx::code).prefix({kind, number}).all();
    const F_hfpx header = asOpenHeader(*history);
    PrintedInvoice printed = printedInvoice(historySource(header, lines, language, choice), rules);

    // Made from the printed rows alone. The rows in added are joined to them only after
    // articleRows has searched them too, so neither step meets rows of the other.
    QList<PrintRow> added = rules.second ? secondCurrencyRows(printed.rows, *rules.second) : QList<PrintRow>();
    const bool abroad = QStringList{"U", "N"}.contains(customer.kl_srt.trimmed());
    added << articleRows(lines, printed, abroad, find(Mntpx::code, history->fhh_mnt), choice.descriptionStyle);
    printed.rows << added;
    // Must stay stable: rows with equal rnr and det, such as a line and its contributions, rely on
    // the order in which they were added.
    std::ranges::stable_sort(printed.rows, [](const PrintRow& a, const PrintRow& b) {
        return std::pair(a.rnr, a.det) < std::pair(b.rnr, b.det);
    });

    ReportData data = invoiceReportData(header, printed, rules);
    // With textInDocumentLanguage set, choice.text is left aside and the standard text is
    // translated into the language found above.
    data.set("Taal", language)
        .set("Tekst",
             choice.textInDocumentLanguage ? translated(language, "Kopie op aanvraag van de klant") : choice.text)
        .set("pv_form", choice.formula)
        .set("AfdPr", true)
        .set("VwpDoc", kind)
        .set("Titel", QString());
    return data;
}

bool isProposedCopyText(const QString& text)
{
    // Only these two languages are tried. Spaces around the text do not count, but any other
    // difference makes it the clerk's own text.
    return std::ranges::any_of(QStringList{"N", "F"}, [&](const QString& language) {
        return text.trimmed() == translated(language, "Kopie op aanvraag van de klant");
    });
}

// Reads the row anew, so the date and rate that reprintReport stored are kept. A document that the
// history lacks is passed over without an error.
void markReprinted(const QString& kind, const QString& number)
{
    if (auto history = find(F_fhhpx::code, kind, number)) {
        history->fhh_afd = "*";
        update(*history);
    }
}

} // namespace quendral

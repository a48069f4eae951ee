/*
 * Works out what a document prints: its rows, VAT groups, totals and the amount the customer owes.
 * The header and lines are first copied into a DocumentSource, and the site's settings into
 * PrintRules, so the reckoning works alike for other sources that fill the same structures.
 * printedInvoice then makes a row per line and adds its amount to a VAT group. Only when all lines
 * are in are the groups settled, because the discounts and VAT are taken from the sum of a group.
 * The second currency, the closing rows and the sort follow, each using what the settled groups
 * hold.
 */
#include "invoicing/rules/printed_invoice.h"

#include "invoicing/rules/money.h"
#include "lib/appl/code_lists.h"
#include "lib/money/currency.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/mntpx.h"

namespace quendral {
namespace {

constexpr int descriptionWidth = 200;

/// "IC Dienst", the code that also groups a document under fiscal representation.
const QString fiscalGroup = QStringLiteral("B");
/// "Leeggoed": returnable packaging, which has no global discount.
const QString packagingGroup = QStringLiteral("L");

// Padding to five characters lines up the usual rates: 5 gives " 5.00 %" and 21 gives "21.00 %". A
// rate of 100 takes six characters and is not cut.
QString percentText(Decimal rate)
{
    return rate.toString(2).rightJustified(5) + " %";
}

// A style other than 1, 2 or 3 prints nothing, not even the count of pieces. Style 3 falls back to
// the text alone on a line without an article, so no empty code line stands above it.
QString printedDescription(const SourceLine& line, int style)
{
    QString text;
    switch (style) {
    case 1: text = trimRight(line.oms); break;
    case 2: text = line.grc + " " + line.art; break;
    case 3: text = line.art.isEmpty() ? line.oms : line.grc + " " + line.art + "\r\n" + line.oms; break;
    default: return {};
    }
    if (line.hoev)
        text += " (" + line.stuks.rounded(0).toString(0) + " stuks)";
    // The cut comes after the pieces are appended, so a description that fills the width loses
    // that note rather than exceeding the width.
    return text.left(descriptionWidth);
}

} // namespace

// Outside fiscal representation the rate is read from the number at the start of the VAT list's
// text, so the printed text and the rate reckoned with come from one entry. Code "B" takes the
// document's own rate only when `fisk` is set; otherwise it goes through the list like the others.
VatGroup openVatGroup(const QString& code, const DocumentSource& document)
{
    VatGroup group{.code = code};
    if (code == fiscalGroup && document.fisk) {
        group.rateText = percentText(document.fiskbtw);
        group.rate = document.fiskbtw;
    } else {
        group.rateText = textOf(lists::tbtw, code);
        group.rate = Decimal::leading(group.rateText.trimmed());
    }
    return group;
}

// Call this once per group, after its last line: it changes `amount` in place, so a second call
// would discount again. For example, 100 with 5 % global discount, postage 10 and 2 % cash
// discount becomes 95, then 105, with a cash discount of 2.10. At 21 % VAT on top, the VAT is
// 22.05, or 21.61 on 102.90 when it is reckoned after the cash discount.
void settleVatGroup(VatGroup& group, const DocumentSource& document, const PrintRules& rules, int decimals,
                    Decimal postage, Decimal& globalDiscount)
{
    const bool empties = group.code == packagingGroup;
    // The discount is rounded per group before it is summed, so `globalDiscount` is exactly what
    // the groups lost together.
    if (document.glkort > 0 && !(empties && document.emptiesWithoutGlobalDiscount)) {
        const Decimal discount = (group.amount * document.glkort / 100).rounded(decimals);
        group.amount -= discount;
        globalDiscount += discount;
    }
    // Postage comes after the global discount and before the cash discount: the first leaves it
    // whole, the second counts it in.
    if (postage > 0)
        group.amount += postage;
    // The cash discount is only recorded here. It is not taken off `amount`, and lowers the taxed
    // amount only when the rules say so.
    if (group.code != fiscalGroup && !(empties && document.emptiesWithoutCashDiscount) && !document.fisk)
        group.cashDiscount = (group.amount * document.kkon / 100).rounded(decimals);
    const Decimal taxed = group.amount - (rules.vatAfterCashDiscount ? group.cashDiscount : Decimal());
    // With VAT included, the base is rounded and the VAT is what remains, so the two always add up
    // to the taxed amount: 10.00 at 21 % gives a base of 8.26 and VAT of 1.74. Rounding both
    // separately could leave a cent over.
    if (rules.pricesIncludeVat) {
        group.base = (taxed / (100 + group.rate) * 100).rounded(decimals);
        // What is taxed, less what is not VAT: a cash discount taken off the amount is no VAT either.
        group.vat = taxed - group.base;
    } else {
        group.base = taxed;
        group.vat = (taxed * group.rate / 100).rounded(decimals);
    }
}

// Sums figures that are already rounded per group, so the totals agree with the printed groups.
// VAT reckoned anew on the total base could differ by a cent.
VatGroup totalOfVatGroups(const QList<VatGroup>& groups)
{
    VatGroup totals;
    for (const VatGroup& group : groups) {
        totals.amount += group.amount;
        totals.base += group.base;
        totals.vat += group.vat;
        totals.cashDiscount += group.cashDiscount;
    }
    return totals;
}

// The prefix of document kind and number on the line index picks out the lines of this document
// alone.
DocumentSource documentSource(const F_hfpx& header)
{
    return documentSource(header, Cursor(F_dfpx::code).prefix({header.hf_doc, header.hf_nr}).all());
}

// The two settings for empties keep their defaults, which exempt group "L" from both discounts; a
// caller that wants them discounted must change them afterwards.
DocumentSource documentSourceHeader(const F_hfpx& header)
{
    return {.doc = header.hf_doc,
            .nr = header.hf_nr,
            .srt = header.hf_srt,
            .taal = header.hf_taal,
            .glkort = header.hf_glkort,
            .kkon = header.hf_kkon,
            .port = header.hf_port,
            .kas = header.hf_kas,
            .fisk = header.hf_fisk,
            .fiskbtw = header.hf_fiskbtw};
}

DocumentSource documentSource(const F_hfpx& header, const std::vector<F_dfpx>& lines)
{
    DocumentSource document = documentSourceHeader(header);
    for (const F_dfpx& line : lines) {
        document.lines << SourceLine{.rnr = line.df_rnr,
                                     .det = line.df_det,
                                     .grc = line.df_grc,
                                     .art = line.df_art,
                                     .oms = line.df_oms,
                                     .aant = line.df_aant,
                                     .vke = line.df_vke,
                                     .vkp = line.df_vkp,
                                     .kort = line.df_kort,
                                     .transport = line.df_transport,
                                     .btw = line.df_btw,
                                     .hoev = line.df_hoev,
                                     .stuks = line.df_stuks,
                                     .alg = line.df_alg,
                                     .bondat = line.df_bondat,
                                     .bonnr = line.df_bonnr,
                                     .maat1 = line.df_maat1,
                                     .maat2 = line.df_maat2,
                                     .maat3 = line.df_maat3,
                                     .afm1 = line.df_afm1,
                                     .afm2 = line.df_afm2,
                                     .afm3 = line.df_afm3,
                                     .inhoud = line.df_inhoud,
                                     .eenh = line.df_eenh};
        // Weight and recommended price come from the article record, not from the document line.
        // Without an article the weight stays unset rather than 0, which printedRow tests before
        // it multiplies.
        if (const auto article = find(F_arpx::artikel, line.df_grc, line.df_art)) {
            document.lines.back().articleWeight = article->ar_gew;
            document.lines.back().recommendedPrice = article->ar_richtprijs;
        }
    }
    return document;
}

PrintRules printRulesFor(const QString& currency, const QString& customerLanguage)
{
    PrintRules rules{.lineDecimals = ms_prtdec,
                     .pricesIncludeVat = ms_fakinc,
                     .vatAfterCashDiscount = ms_btwber,
                     .postageVatCode = sysvar.btwport,
                     .descriptionStyle = ms_fkafd,
                     .byDeliveryDate = sysvar.levdat,
                     .postageText = KiesTaal(customerLanguage, "Port"),
                     .veterinaryLevy = ms_vetk,
                     .weightUnit = ms_ivkeh};
    // The conversion captures the currency by value because the rules outlive this call.
    if (ms_fk2munt && Afdruk2Prijs(currency)) {
        rules.second = PrintRules::SecondCurrency{
            .convert = [currency](Decimal amount) { return PCMnt2Mnt(currency, ms_munt2, amount); },
            .lineDecimals = ms_prtdec2,
            .documentDecimals = ms_prtdechoofd2};
    }
    // The decimals of amounts and total stay at their default of 2 when the currency is not found,
    // or when `ms_muntafk` names another one. Belgian francs print without decimals whatever the
    // settings say, though prices keep `lineDecimals`. A blank `ms_muntafk` applies the site's
    // decimals to each remaining currency.
    if (const auto found = find(Mntpx::code, currency)) {
        const QString abbreviation = found->mt_munt.trimmed();
        if (abbreviation == "BEF") {
            rules.documentDecimals = rules.totalDecimals = 0;
        } else if (ms_muntafk.trimmed().isEmpty() || abbreviation == ms_muntafk.trimmed()) {
            rules.documentDecimals = ms_prtdechoofd;
            rules.totalDecimals = ms_prtdectot;
        }
    }
    return rules;
}

// Amounts in the second currency do not pass through here: addSecondCurrency calls printLineAmount
// with that currency's decimals.
Decimal billedLineAmount(const LineAmounts& line, const PrintRules& rules)
{
    return printLineAmount(line, rules.lineDecimals, rules.documentDecimals);
}

QString postageVatCode(const QString& customerKind, const QString& siteCode)
{
    if (customerKind == "U")
        return "E";
    if (customerKind == "N")
        return "N";
    return siteCode;
}

QString globalDiscountText(const QString& language, Decimal rate)
{
    const QString text = language == "F"   ? "Réduction globale, "
                         : language == "E" ? "Global Discount, "
                                           : "Globale documentkorting, ";
    return text + percentText(rate);
}

namespace {

/// The printed row of a line, with its amount.
PrintRow printedRow(const SourceLine& line, const PrintRules& rules)
{
    // `rnr` is left empty although the source line has one: the sort in printedInvoice relies on
    // it to keep the lines before the closing rows.
    PrintRow row{.det = line.det,
                 .grc = line.grc,
                 .art = line.art,
                 .doms = printedDescription(line, rules.descriptionStyle),
                 .aant = line.aant,
                 .vke = line.vke,
                 .prijs = line.vkp.rounded(rules.lineDecimals),
                 .transport = line.transport.rounded(rules.lineDecimals),
                 .btw = line.btw,
                 .kort = line.kort,
                 .levdat = line.bondat,
                 .bonnr = line.bonnr,
                 .alg = line.alg,
                 .maat1 = line.maat1,
                 .maat2 = line.maat2,
                 .maat3 = line.maat3,
                 .afm1 = line.afm1,
                 .afm2 = line.afm2,
                 .afm3 = line.afm3,
                 .inhoud = line.inhoud,
                 .eenh = line.eenh,
                 .winkel = line.recommendedPrice.rounded(rules.lineDecimals)};
    // Lines under the codes "E", "N", "A" and "B" carry no weight for the levy. For the others, a
    // quantity already in the weight unit is the weight itself; otherwise it is multiplied by the
    // article's weight, so 10 pieces of 2.5 give 25. Lacking both, the weight keeps its default.
    const bool levied = rules.veterinaryLevy && !QStringList{"E", "N", "A", "B"}.contains(line.btw);
    if (levied && !rules.weightUnit.trimmed().isEmpty() && line.vke.trimmed() == rules.weightUnit.trimmed())
        row.gewicht = line.aant;
    else if (levied && line.articleWeight)
        row.gewicht = line.aant * *line.articleWeight;
    // The unrounded price and transport go in, not the rounded ones of the row; printLineAmount
    // receives the decimals to apply.
    row.totprijs = billedLineAmount({line.aant, line.vkp, line.kort, line.transport}, rules);
    return row;
}

/// Adds a line's amount to the group of its code, which the first line of the code with an amount opens.
void addToVatGroup(QList<VatGroup>& groups, const DocumentSource& document, const SourceLine& line, Decimal amount)
{
    // Under fiscal representation the line's own code is ignored and the whole document ends up in
    // one group.
    const QString code = document.fisk ? fiscalGroup : line.btw;
    auto group = std::ranges::find(groups, code, &VatGroup::code);
    if (group == groups.end()) {
        // A line of 0 opens no group, which keeps empty groups off the print. Group "B" and lines
        // marked `groupEvenWhenZero` are the exceptions.
        if (amount == 0 && code != fiscalGroup && !line.groupEvenWhenZero)
            return;
        groups << openVatGroup(code, document);
        // Appending can move the list's storage, so the iterator is taken again instead of reusing
        // the old one.
        group = groups.end() - 1;
    }
    group->amount += amount;
}

/// Takes the discounts and adds the postage to each group, and sums them.
void settleVatGroups(PrintedInvoice& printed, const DocumentSource& document, const PrintRules& rules)
{
    // Postage of a code that no line has is still taxed, in a group of its own.
    if (document.port > 0 && !document.fisk &&
        std::ranges::find(printed.groups, printed.postageVatCode, &VatGroup::code) == printed.groups.end())
        printed.groups << openVatGroup(printed.postageVatCode, document);

    // Postage goes to the group with its code and 0 to the rest, so it is taxed once. The
    // discounts of the groups pile up in `printed.globalDiscount`.
    for (VatGroup& group : printed.groups) {
        const Decimal postage = group.code == printed.postageVatCode ? document.port : Decimal();
        settleVatGroup(group, document, rules, rules.documentDecimals, postage, printed.globalDiscount);
    }
    printed.totals = totalOfVatGroups(printed.groups);
}

/// The same groups in the second currency, of each priced line converted and rounded as that currency prints it.
void addSecondCurrency(PrintedInvoice& printed, const DocumentSource& document, const PrintRules& rules)
{
    // Needs `rules.second` to be set, which the caller checks, and the groups of the first
    // currency to exist, because their codes and rates are copied.
    const PrintRules::SecondCurrency& second = *rules.second;
    for (const VatGroup& group : printed.groups)
        printed.secondGroups << VatGroup{.code = group.code, .rateText = group.rateText, .rate = group.rate};
    for (const SourceLine& line : document.lines) {
        const QString code = document.fisk ? fiscalGroup : line.btw;
        const auto group = std::ranges::find(printed.secondGroups, code, &VatGroup::code);
        // A line without a group is one whose amount of 0 opened none in the first currency.
        if (group == printed.secondGroups.end())
            continue;
        // The unit price is converted and rounded before it is multiplied: 1.2345 becomes 1.23, so
        // 100 of them come to 123.00. These totals can therefore differ from the first currency's
        // totals converted.
        const Decimal price = second.convert(line.vkp).rounded(second.lineDecimals);
        const Decimal transport = second.convert(line.transport).rounded(second.lineDecimals);
        const LineAmounts amounts{line.aant, price, line.kort, transport};
        group->amount += printLineAmount(amounts, second.lineDecimals, second.documentDecimals);
    }
    for (VatGroup& group : printed.secondGroups)
        settleVatGroup(group, document, rules, second.documentDecimals, 0, printed.secondGlobalDiscount);
    printed.secondTotals = totalOfVatGroups(printed.secondGroups);
}

/// The rows of the global discount and of the postage, after the lines.
void addClosingRows(PrintedInvoice& printed, const DocumentSource& document, const PrintRules& rules)
{
    // The discount is printed as one negative row without a VAT code, since it may be spread over
    // several groups.
    if (printed.globalDiscount > 0) {
        printed.rows << PrintRow{.rnr = "888888",
                                 .det = "888888",
                                 .doms = globalDiscountText(document.taal, document.glkort),
                                 .totprijs = -printed.globalDiscount,
                                 .afdhf = false};
    }
    if (document.port > 0) {
        printed.rows << PrintRow{.rnr = "999999",
                                 .det = "999999",
                                 .doms = rules.postageText,
                                 .totprijs = document.port,
                                 .btw = printed.postageVatCode,
                                 .afdhf = false};
    }
}

} // namespace

PrintedInvoice printedInvoice(const DocumentSource& document, const PrintRules& rules)
{
    PrintedInvoice printed{.postageVatCode = postageVatCode(document.srt, rules.postageVatCode)};
    for (const SourceLine& line : document.lines) {
        printed.rows << printedRow(line, rules);
        // The groups add up the rounded amount of the row, so they agree with the amounts printed
        // above them.
        addToVatGroup(printed.groups, document, line, printed.rows.back().totprijs);
    }
    settleVatGroups(printed, document, rules);
    if (rules.second)
        addSecondCurrency(printed, document, rules);
    // Prices including VAT already hold it in the amount; otherwise it is added. An amount of 105
    // with VAT of 22.05 and 50 received leaves 77.05 to pay. The cash discount is not deducted.
    printed.payable = printed.totals.amount + (rules.pricesIncludeVat ? Decimal() : printed.totals.vat) - document.kas;
    addClosingRows(printed, document, rules);
    // The closing rows sort last by their `rnr`; the lines follow by delivery date if the rules
    // ask for it, then by `det`. `det` compares as text, so "10" comes before "9". Rows equal in
    // all of these keep the order of the document.
    std::ranges::stable_sort(printed.rows, [&](const PrintRow& a, const PrintRow& b) {
        if (a.rnr != b.rnr)
            return a.rnr < b.rnr;
        if (rules.byDeliveryDate && a.levdat != b.levdat)
            return a.levdat < b.levdat;
        return a.det < b.det;
    });
    return printed;
}

} // namespace quendral

#include "accounting/rules/reprint.h"

#include "accounting/rules/rounding.h"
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

constexpr int detailWidth = 7;
const QString lowestGoodsCode = QStringLiteral("10000000");

/// The open header that the print reads, made of the history's: each field of the same name after the prefix.
F_hfpx asOpenHeader(const F_fhhpx& history)
{
    F_hfpx header;
    for (const Field& field : header.table().fields()) {
        if (const Field* own = history.table().findField("fhh_" + field.name.mid(3)))
            header.set(field, history.get(*own));
    }
    return header;
}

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
const Contribution contributions[] = {{&F_fhpx::fh_recupel, "RECUPEL"},
                                      {&F_fhpx::fh_auvibel, "AUVIBEL"},
                                      {&F_fhpx::fh_reprobel, "REPROBEL"},
                                      {&F_fhpx::fh_bebat, "BEBAT"}};

} // namespace

std::optional<ReportData> reprintReport(const QString& kind, const QString& number, const ReprintChoice& choice)
{
    auto history = find(F_fhhpx::code, kind, number);
    if (!history)
        return std::nullopt;
    if (history->fhh_dat.isEmpty())
        history->fhh_dat = today();
    const auto currency = find(Mntpx::code, history->fhh_mnt);
    history->fhh_omr = currency ? PrMuntCoef(history->fhh_dat, history->fhh_mnt) : Decimal(1);
    update(*history);

    const Klpx customer = find(Klpx::code, history->fhh_klt).value_or(Klpx());
    QString language = customer.kl_t;
    if (!isBlank(history->fhh_levad)) {
        const auto address = find(F_kapx::adres, history->fhh_klt, history->fhh_levad);
        if (!address)
            throw Error(translated("Ongeldig leveringsadres"));
        if (!isBlank(address->ka_taal))
            language = address->ka_taal;
    }

    PrintRules rules = printRulesFor(history->fhh_mnt, language);
    rules.descriptionStyle = choice.descriptionStyle;
    rules.byDeliveryDate = false;
    rules.lineAmount = [&](const LineAmounts& line, const QString& unit, int decimals) {
        return reprintedAmount(line.quantity, line.price, unit, line.discount,
                               choice.withTransport ? line.transport : Decimal(), decimals);
    };

    DocumentSource source{.doc = history->fhh_doc,
                          .nr = history->fhh_nr,
                          .srt = history->fhh_srt,
                          .taal = history->fhh_taal,
                          .glkort = history->fhh_glkort,
                          .kkon = history->fhh_kkon,
                          .port = history->fhh_port,
                          .kas = history->fhh_kas,
                          .fisk = history->fhh_fisk,
                          .fiskbtw = history->fhh_fiskbtw};
    const QString contributionVat =
        history->fhh_stbtw == "E" || history->fhh_stbtw == "N" ? history->fhh_stbtw : QString(ms_btw);
    const auto lines = Cursor(F_fhpx::code).prefix({kind, number}).all();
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
            source.lines << SourceLine{.rnr = line.fh_rnr,
                                       .det = line.fh_det,
                                       .oms = KiesTaal(language, contribution.code),
                                       .aant = line.fh_aan,
                                       .vkp = amount,
                                       .btw = contributionVat,
                                       .groupEvenWhenZero = true};
        }
    }
    PrintedInvoice printed = printedInvoice(source, rules);

    // What the reprint adds: a copy of each priced line in the second currency, the components of composed articles
    // and, for a customer abroad, a summary per goods code.
    QList<PrintRow> added;
    if (rules.second) {
        for (const PrintRow& row : std::as_const(printed.rows)) {
            if (!row.afdhf || row.klein || row.prijs == 0)
                continue;
            PrintRow copy = row;
            copy.klein = true;
            copy.doms.clear();
            copy.btw.clear();
            copy.aant = 0;
            copy.transport = 0;
            copy.vke = ms_muntafk2;
            copy.prijs = rules.second->convert(row.prijs).rounded(rules.second->lineDecimals);
            copy.totprijs = reprintedAmount(row.aant, copy.prijs, row.vke, row.kort, 0, rules.second->documentDecimals);
            copy.det = (row.det + "0").left(detailWidth);
            added << copy;
        }
    }
    QMap<QString, std::pair<Decimal, Decimal>> goods; // per goods code: amount and weight
    const bool abroad = QStringList{"U", "N"}.contains(customer.kl_srt.trimmed());
    for (const F_fhpx& line : lines) {
        const auto article = find(F_arpx::arcod, line.fh_gro, line.fh_art);
        if (!article)
            continue;
        if (abroad && article->ar_intra >= lowestGoodsCode) {
            const auto row = std::ranges::find_if(printed.rows, [&](const PrintRow& r) {
                return r.afdhf && !r.klein && r.det == line.fh_det && r.art == line.fh_art;
            });
            auto& [amount, weight] = goods[article->ar_intra];
            amount += row == printed.rows.end() ? Decimal() : row->totprijs;
            weight += line.fh_aan * article->ar_gew;
        }
        if (!line.fh_afddet || isBlank(article->ar_link))
            continue;
        for (const F_sarpx& part : Cursor<F_sarpx>().where(col(&F_sarpx::sar_cod) == article->ar_link)) {
            added << PrintRow{.rnr = {},
                              .det = (line.fh_det + part.sar_lnr).left(detailWidth),
                              .grc = part.sar_grc,
                              .art = part.sar_art,
                              .doms = describe(choice.descriptionStyle, part.sar_grc, part.sar_art, part.sar_omn),
                              .aant = part.sar_aant,
                              .vke = part.sar_vke,
                              .btw = line.fh_btw,
                              .klein = true,
                              .afdpr = false};
        }
    }
    if (!goods.isEmpty()) {
        const QString abbreviation = currency ? currency->mt_munt.trimmed() : QString();
        const QString sign = abbreviation == "EUR" ? QStringLiteral("€") : abbreviation;
        added << PrintRow{.rnr = "888888", .doms = "INTRASTAT", .afdhf = false, .afddet = false}
              << PrintRow{.rnr = "888888", .doms = QString(18, '-'), .afdhf = false, .afddet = false};
        for (auto code = goods.cbegin(); code != goods.cend(); ++code) {
            const QString text = code.key() + "\t" + sign + code->first.toString(2).leftJustified(14) + "\t" +
                                 code->second.rounded(0).toString(0) + " kg";
            added << PrintRow{.rnr = "888888", .doms = text, .afdhf = false, .afddet = false};
        }
    }
    printed.rows << added;
    std::ranges::stable_sort(printed.rows, [](const PrintRow& a, const PrintRow& b) {
        return std::pair(a.rnr, a.det) < std::pair(b.rnr, b.det);
    });

    ReportData data = invoiceReportData(asOpenHeader(*history), printed, rules);
    data.set("Taal", language)
        .set("Tekst", choice.text)
        .set("pv_form", choice.formula)
        .set("AfdPr", true)
        .set("VwpDoc", kind)
        .set("Titel", QString());
    return data;
}

void markReprinted(const QString& kind, const QString& number)
{
    if (auto history = find(F_fhhpx::code, kind, number)) {
        history->fhh_afd = "*";
        update(*history);
    }
}

} // namespace quendral

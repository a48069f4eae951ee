/*
 * Builds a delivery note for printing in two stages. `printedNote` reads the header, customer,
 * address and lines, and a `NoteBuilder` appends the rows while it adds their amounts to the VAT
 * summary. That summary is settled after the last line, and only then come the closing rows and
 * the check of the order. `noteReportData` copies the finished rows into a memory table and adds
 * the related records and settings that the report reads. The `older` choice selects a second
 * layout with its own rules for sections, weights, contributions and back orders.
 */
#include "invoicing/rules/note_print.h"

#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/report_rows.h"
#include "lib/money/prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_kapx.h"
#include "schema/f_rlpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "schema/transp.h"

namespace quendral {
namespace {

constexpr int textWidth = 200;
constexpr int articleWidth = 25;

// `noteReportData` fills these columns by position, so a column added, removed or moved here needs
// the same change in its list of values.
const char* const rowColumns = R"(
  lb_rnr text(6)
  lb_det text(12)
  lb_roms text(50)
  lb_omstot text(50)
  lb_afddet logical
  lb_munt text(3)
  lb_taal text(1)
  lb_gro text(3)
  lb_art text(25)
  lb_afdpr logical
  lb_backorder decimal(12,2)
  lb_btw text(1)
  lb_afdhf logical
  lb_klein logical
  lb_lnr text(6)
  lb_doms memo
  lb_aant decimal(15,4)
  lb_vke text(4)
  lb_kort decimal(6,2)
  lb_prijs decimal(15,4)
  lb_totprijs decimal(15,4)
  lb_gewicht decimal(9,3)
  lb_alg integer(5)
  lb_maat1 text(5)
  lb_maat2 text(5)
  lb_maat3 text(5)
  lb_afm1 decimal(9,3)
  lb_afm2 decimal(9,3)
  lb_afm3 decimal(9,3)
  lb_inhoud decimal(13,3)
  lb_eenh text(5)
  lb_bo logical
  lb_bonnr text(8)
  lb_in text(10)
  lb_out text(10)
  lb_info text(10)
  lb_opmaak text(10)
  lb_artnr_klant text(25)
  lb_transport decimal(15,4)
)";

/// The transport of a line, in the decimals of the note's amounts.
Decimal lineTransport(const F_dlpx& line, int decimals)
{
    // The two roundings can differ from a single one: with three price decimals and two for
    // amounts, 1.0046 becomes 1.005 and then 1.01, not 1.00.
    return line.dl_transport.rounded(ms_prtdec).rounded(decimals);
}

/// The amount of a line: its price with the deposit of its empties, for the quantity (and with empties on, for their
/// number), each 0 counting as 1, less the discount; with its transport, as the invoice made of it will have.
Decimal lineAmount(const F_dlpx& line, Decimal price, int decimals)
{
    // With empties on, the two numbers multiply: quantity 5 with 3 empties gives a factor of 15,
    // and quantity 5 with none stays 5.
    Decimal factor = ZeroIsOne(line.dl_aant);
    if (ms_leeggoed)
        factor = factor * ZeroIsOne(Decimal(line.dl_alg));
    // The discount applies to the goods only; the transport is added after it, already rounded.
    return MinPercent(factor * PrEH(price, line.dl_vke), line.dl_kort).rounded(decimals) +
           lineTransport(line, decimals);
}

/// What the VAT summary of a printed note reckons with.
DocumentSource noteSource(const F_hlpx& header)
{
    // The printed note and `notePrintedTotal` both take their source from here, which gives their
    // VAT summaries the same header values.
    return {.srt = header.hl_srt,
            .taal = header.hl_taal,
            .glkort = header.hl_glkort,
            .kkon = header.hl_kkon,
            .port = header.hl_port,
            .fisk = header.hl_fisk,
            .fiskbtw = header.hl_fiskbtw,
            .emptiesWithoutCashDiscount = false};
}

/// The unit price that a note prints: its price, with the deposit of its empties.
Decimal printedPrice(const F_dlpx& line)
{
    // Only the price is rounded here; the deposit is added as it is stored.
    return line.dl_vkp.rounded(ms_prtdec) + line.dl_blg;
}

/// What a note prints of a line's article: its weight and its composition.
struct LineArticle {
    Decimal weight;
    QString link;
};

/// The article of each line, in the lines' order. Only those two fields are kept: a wide row for every line of a long
/// note would take more memory than the whole print.
std::vector<std::optional<LineArticle>> lineArticles(const std::vector<F_dlpx>& lines)
{
    // Starts with an empty place for each line, which stays empty when no article is read for it.
    std::vector<std::optional<LineArticle>> articles(lines.size());
    std::vector<Key> keys;
    keys.reserve(lines.size());
    for (const F_dlpx& line : lines)
        keys.emplace_back(line.dl_grc, line.dl_art);
    F_arpx buffer;
    // The position passed to the callback is that of the key, and the keys were made in the lines'
    // order, so `articles[at]` belongs to `lines[at]`. Only the two fields named may be used from
    // the buffer.
    readEach(buffer, *F_arpx::arcod, keys,
             [&](std::size_t at) { articles[at] = LineArticle{.weight = buffer.ar_gew, .link = buffer.ar_link}; },
             {&F_arpx::ar_gew, &F_arpx::ar_link});
    return articles;
}

/// The weight of a line: of its article; on the older print only for the veterinary levy.
Decimal lineWeight(const F_dlpx& line, const std::optional<LineArticle>& article, bool older)
{
    // The newer print weighs every line: quantity 10 of an article of 2.5 gives 25, and a line
    // without an article gives 0.
    if (!older)
        return article ? line.dl_aant * article->weight : Decimal();
    // On the older print these VAT codes, or the levy being off, leave the weight at 0.
    if (!ms_vetk || QStringList{"E", "N", "A", "B"}.contains(line.dl_btw))
        return {};
    // A line sold in the unit `ms_ivkeh` already has its weight as quantity, so the article's
    // weight is not used. A blank setting must not match a line with a blank unit.
    if (!isBlank(ms_ivkeh) && line.dl_vke.trimmed() == ms_ivkeh.trimmed())
        return line.dl_aant;
    return article ? line.dl_aant * article->weight : Decimal();
}

// Appends rows to a note and books their amounts in its VAT summary. It holds references, so the
// choices and the note must outlive it. The note's language and print rules must be set before the
// first row, since the rows copy the one and round by the other.
struct NoteBuilder {
    const NotePrintChoices& choices;
    PrintedNote& note;
    DocumentSource document;
    QString munt;

    // The starting point of line, contribution and component rows: what they take from their
    // section, with the currency and language of the note.
    NoteRow sectionRow(const F_rlpx& section) const
    {
        return {.rnr = section.rl_rnr,
                .roms = section.rl_oms,
                .afddet = section.rl_afddet,
                .munt = munt,
                .taal = note.taal,
                .afdhf = section.rl_afdhf};
    }

    void addLine(const F_dlpx& line, const std::optional<LineArticle>& article, const F_rlpx& section)
    {
        NoteRow row = sectionRow(section);
        row.det = line.dl_det;
        row.gro = line.dl_grc;
        row.art = line.dl_art;
        // Prices print only when both the section and the choices of this print ask for them.
        row.afdpr = section.rl_afdpr && choices.afdPr;
        row.btw = line.dl_btw;
        row.doms =
            rowText(choices.afdArt, line.dl_grc, line.dl_art, line.dl_oms, piecesOf(line.dl_hoev, line.dl_stuks));
        row.aant = line.dl_aant;
        row.vke = line.dl_vke;
        row.kort = line.dl_kort;
        row.prijs = printedPrice(line);
        // Uses `row.prijs`, which must be set first, so that the amount follows from the very
        // price printed beside it.
        row.totprijs = lineAmount(line, row.prijs, note.rules.documentDecimals);
        row.transport = lineTransport(line, note.rules.documentDecimals);
        row.gewicht = lineWeight(line, article, choices.older);
        row.alg = line.dl_alg;
        row.maat1 = line.dl_maat1, row.maat2 = line.dl_maat2, row.maat3 = line.dl_maat3;
        row.afm1 = line.dl_afm1, row.afm2 = line.dl_afm2, row.afm3 = line.dl_afm3;
        row.inhoud = line.dl_inhoud;
        row.eenh = line.dl_eenh;
        // The older layout shows the quantity in back order, the newer one the order number of the
        // line.
        if (choices.older)
            row.backorder = line.dl_backorder;
        else
            row.bonnr = line.dl_bonnr;
        // The summary gets the rounded amount that the row prints, so the two agree. This must
        // come before the row is moved into the list.
        note.vat.add(line.dl_btw, row.totprijs, document);
        note.rows << std::move(row);

        if (choices.older && line.dl_recupel != 0)
            addContribution(line, section);
        // Components follow their line only when the line itself asks for them and its article has
        // a composition.
        if (line.dl_afddet && article && !isBlank(article->link))
            addComponents(line, section, article->link);
    }

    /// The note's lines, with the back orders under the last line of each order. The lines are read and printed a
    /// batch at a time, so that a long note holds no more than a batch of its rows at once.
    void addLines(const QString& number, const std::vector<F_rlpx>& sections, bool backOrders,
                  const OpenOrderLines& openLines)
    {
        // A note without sections (one made of weighings) prints its prices as the print asks for them.
        F_rlpx first = sections.empty() ? F_rlpx() : sections.front();
        // Only the newer layout uses this first section, and it uses it for every line; the older
        // one looks up each line's own.
        if (sections.empty())
            first.rl_afdpr = true;
        QString order, lastLine; // of the lines printed last
        // Reads `order` and `lastLine` as they are when it is called, so it must run before they
        // move on to the next line. A blank order, as before the first line, adds nothing.
        const auto endOrder = [&] {
            if (backOrders && !isBlank(order))
                addBackOrders(order, lastLine, openLines);
        };
        constexpr std::size_t batchSize = 128;
        std::vector<F_dlpx> batch;
        batch.reserve(batchSize);
        const auto printBatch = [&] {
            const std::vector<std::optional<LineArticle>> articles = lineArticles(batch);
            for (std::size_t i = 0; i < batch.size(); ++i) {
                const F_dlpx& line = batch[i];
                if (choices.older) {
                    // Each line under its own section, and none under a section that the note lacks.
                    const auto section = std::ranges::find(sections, line.dl_rub, &F_rlpx::rl_rnr);
                    if (section != sections.end())
                        addLine(line, articles[i], *section);
                    continue;
                }
                // For lines of orders A, A and B, the third line closes A under the second; B is
                // closed after the loop.
                if (line.dl_bonnr != order)
                    endOrder();
                addLine(line, articles[i], first);
                order = line.dl_bonnr, lastLine = line.dl_det;
            }
            // Emptied but not released, so the next batch reuses the same memory.
            batch.clear();
        };
        Cursor lines(F_dlpx::code);
        lines.prefix({number});
        // Room for one row a line and a few more; contributions, components and back orders can
        // still make the list grow.
        note.rows.reserve(lines.count() + 4);
        for (bool on = lines.firstOfAll(); on; on = lines.next()) {
            batch.push_back(*lines);
            if (batch.size() == batchSize)
                printBatch();
        }
        // Prints what is left: 300 lines go as 128, 128 and 44. `order` and `lastLine` live
        // outside the batches, so an order may run on from one into the next.
        printBatch();
        if (!choices.older)
            endOrder();
    }

    // The contribution gets a row of its own with the number of its line, and is added straight
    // after it, where a stable sort keeps it.
    void addContribution(const F_dlpx& line, const F_rlpx& section)
    {
        NoteRow row = sectionRow(section);
        row.det = line.dl_det;
        row.afdpr = section.rl_afdpr && choices.afdPr;
        const QString& standard = note.header.hl_stbtw;
        // A note whose standard code is "E" or "N" keeps that code for the contribution; any other
        // takes the general code `ms_btw`, not the code of the line.
        row.btw = standard == "E" || standard == "N" ? standard : ms_btw;
        row.doms = KiesTaal(note.taal, "RECUPEL");
        row.aant = line.dl_aant;
        row.prijs = line.dl_recupel;
        // No discount applies, and a quantity of 0 counts as 1: 3 at 0.10 gives 0.30.
        row.totprijs = (ZeroIsOne(line.dl_aant) * line.dl_recupel).rounded(note.rules.documentDecimals);
        note.vat.add(row.btw, row.totprijs, document);
        note.rows << std::move(row);
    }

    // Component rows only inform: they have no price or amount and stay out of the VAT summary,
    // since the line above them already charges the whole.
    void addComponents(const F_dlpx& line, const F_rlpx& section, const QString& link)
    {
        for (const F_sarpx& component : Cursor(F_sarpx::code).prefix({link})) {
            NoteRow row = sectionRow(section);
            row.munt.clear();
            row.afdhf = false;
            // The longer number sorts a component after its own line and before the next: 000020
            // with a suffix falls between 000020 and 000040.
            row.det = line.dl_det + component.sar_lnr;
            row.gro = component.sar_grc;
            row.art = component.sar_art;
            row.btw = line.dl_btw;
            row.klein = true;
            row.doms = rowText(choices.afdArt, component.sar_grc, component.sar_art, component.sar_omn, {});
            row.aant = component.sar_aant;
            row.vke = component.sar_vke;
            note.rows << std::move(row);
        }
    }

    /// What is still open of an order, under the last line that came from it.
    void addBackOrders(const QString& order, const QString& lastLine, const OpenOrderLines& openLines)
    {
        // Without a function to read open lines, the order counts as having none and no heading is
        // printed.
        const QList<OpenOrderLine> open = openLines ? openLines(order) : QList<OpenOrderLine>();
        if (open.isEmpty())
            return;
        // These rows repeat the number of the last line, so that sorting keeps them near it, and
        // `bo` sets them apart from that line. None of them is added to the VAT summary.
        const NoteRow base{
            .rnr = standardSection, .det = lastLine, .munt = munt, .taal = note.taal, .bo = true, .bonnr = "99999999"};
        // A row without text comes first, then the heading, then one row for each open line.
        note.rows << base;
        NoteRow heading = base;
        heading.doms = "BackOrders";
        note.rows << heading;
        for (const OpenOrderLine& line : open) {
            NoteRow row = base;
            row.gro = line.grc;
            row.art = line.art;
            row.kort = line.kort;
            row.vke = line.vke;
            row.aant = line.aant;
            row.maat1 = line.maat1, row.maat2 = line.maat2, row.maat3 = line.maat3;
            row.afm1 = line.afm1, row.afm2 = line.afm2, row.afm3 = line.afm3;
            row.inhoud = line.inhoud;
            row.eenh = line.eenh;
            const QString pieces = piecesOf(line.hoev, line.stuks);
            // Style 1 leaves the number of pieces out for back orders, though `addLine` prints it
            // in that style.
            row.doms = rowText(choices.afdArt, line.grc, line.art, line.oms, choices.afdArt == 1 ? QString() : pieces);
            note.rows << std::move(row);
        }
    }
};

} // namespace

// Needs a settled VAT summary, since it prints the discount and the postage's VAT code from it. An
// amount of zero or less gives no row. The section numbers place the discount before the postage,
// and both after any lower section number.
void addClosingRows(QList<NoteRow>& rows, const VatSummary& vat, const QString& discountText, Decimal postage,
                    const QString& munt, const QString& taal)
{
    if (vat.globalDiscount > 0) {
        rows << NoteRow{.rnr = "888888",
                        .det = "888888",
                        .afddet = true,
                        .munt = munt,
                        .taal = taal,
                        .afdpr = true,
                        .doms = discountText,
                        .totprijs = -vat.globalDiscount};
    }
    if (postage > 0) {
        rows << NoteRow{.rnr = "999999",
                        .det = "999999",
                        .afddet = true,
                        .munt = munt,
                        .taal = taal,
                        .afdpr = true,
                        .btw = vat.postageVatCode,
                        .doms = KiesTaal(taal, "Port"),
                        .totprijs = postage};
    }
}

// Rounds to whole pieces and starts with a space, so that it can follow a text directly: 3 gives "
// (3 stuks)".
QString piecesOf(bool hoev, Decimal stuks)
{
    return hoev ? " (" + stuks.rounded(0).toString(0) + " stuks)" : QString();
}

// Style 2 prints group and article, style 3 those with the description on a second line, and any
// other style the description alone. Style 3 falls back on the description when there is no
// article code.
QString rowText(int style, const QString& grc, const QString& art, const QString& oms, const QString& pieces)
{
    QString text;
    switch (style) {
    case 2: text = grc + " " + trimRight(art) + pieces; break;
    case 3:
        text = isBlank(art) ? trimRight(oms) + pieces
                            : grc + " " + padRight(art, articleWidth) + "\r\n" + oms.trimmed() + pieces;
        break;
    default: text = trimRight(oms) + pieces; break;
    }
    // The cut comes last and takes from the end, so a long description loses its pieces first.
    return text.left(textWidth);
}

QList<OpenOrderLine> openOrderLines(const QString& order)
{
    QList<OpenOrderLine> open;
    for (const F_dopx& line : Cursor(F_dopx::code).prefix({order})) {
        // A line is open only while it has no write-off code and a quantity above 0.
        if (!isBlank(line.do_afboekcode) || line.do_aant <= 0)
            continue;
        open << OpenOrderLine{.grc = line.do_grc,
                              .art = line.do_art,
                              .oms = line.do_oms,
                              .aant = line.do_aant,
                              .vke = line.do_vke,
                              .kort = line.do_kort,
                              .hoev = line.do_hoev,
                              .stuks = line.do_stuks,
                              .maat1 = line.do_maat1,
                              .maat2 = line.do_maat2,
                              .maat3 = line.do_maat3,
                              .afm1 = line.do_afm1,
                              .afm2 = line.do_afm2,
                              .afm3 = line.do_afm3,
                              .inhoud = line.do_inhoud,
                              .eenh = line.do_eenh};
    }
    return open;
}

bool printsBackOrders(int setting, bool customerWantsThem)
{
    // Setting 2 prints them for every customer, 3 only for those who want them, and any other
    // value for none.
    return setting == 2 || (setting == 3 && customerWantsThem);
}

// Gives nothing when the note does not exist. A note with a `refusal` is returned unfinished, so a
// caller must look at that before it uses the rows.
std::optional<PrintedNote> printedNote(const QString& number, const NotePrintChoices& choices,
                                       const OpenOrderLines& openLines)
{
    const auto header = find(F_hlpx::code, number);
    if (!header)
        return std::nullopt;
    PrintedNote note{.header = *header};
    // A missing customer counts as a blank one and does not stop the print.
    const Klpx customer = find(Klpx::code, header->hl_klt).value_or(Klpx());
    note.taal = customer.kl_t;
    if (!isBlank(header->hl_levad)) {
        const auto address = find(F_kapx::adres, header->hl_klt, header->hl_levad);
        // Only the newer print refuses an unknown delivery address; the older one goes on in the
        // customer's language.
        if (!address && !choices.older) {
            note.refusal = translated("Ongeldig leveringsadres");
            return note;
        }
        if (address && !choices.older && !isBlank(address->ka_taal))
            note.taal = address->ka_taal;
    }
    // The language must be final here: the rules depend on it, and so do the texts that the
    // builder makes.
    note.rules = printRulesFor(header->hl_mnt, note.taal);

    NoteBuilder build{.choices = choices,
                      .note = note,
                      .document = noteSource(*header),
                      .munt = find(Mntpx::code, header->hl_mnt).value_or(Mntpx()).mt_munt};
    const std::vector<F_rlpx> sections = Cursor(F_rlpx::code).prefix({number}).all();
    build.addLines(number, sections, printsBackOrders(sysvar.levbon_backorders, customer.kl_lvb_backorders), openLines);
    // Settling needs the amounts of all lines, and the closing rows need its result, so it stands
    // between the two.
    note.vat.settle(build.document, note.rules);
    if (note.vat.tooManyCodes()) {
        note.refusal = translated("Meer dan vijf BTW-codes: het document kan niet worden afgedrukt");
        return note;
    }
    addClosingRows(note.rows, note.vat, globalDiscountText(header->hl_taal, header->hl_glkort), header->hl_port,
                   build.munt, note.taal);
    // Orders by section and then by line number, both compared as text. The newer print also puts
    // a line before the back orders that share its number; the older one leaves such ties as they
    // were added, which is why the sort must be stable.
    const auto printedBefore = [older = choices.older](const NoteRow& a, const NoteRow& b) {
        if (a.rnr != b.rnr)
            return a.rnr < b.rnr;
        if (a.det != b.det)
            return a.det < b.det;
        return !older && a.bo < b.bo;
    };
    // The rows are made in this order as a rule, since the lines are read in it.
    if (!std::ranges::is_sorted(note.rows, printedBefore))
        std::ranges::stable_sort(note.rows, printedBefore);
    return note;
}

// The total of lines already in memory, without making rows. It shares `lineAmount`,
// `printedPrice` and `noteSource` with the print, so changes to those reach both.
Decimal notePrintedTotal(const F_hlpx& header, const std::vector<F_dlpx>& lines)
{
    const PrintRules rules = printRulesFor(header.hl_mnt, QString());
    const DocumentSource document = noteSource(header);
    VatSummary vat;
    for (const F_dlpx& line : lines)
        vat.add(line.dl_btw, lineAmount(line, printedPrice(line), rules.documentDecimals), document);
    vat.settle(document, rules);
    return vat.totals.amount;
}

ReportData noteReportData(const PrintedNote& note, const NotePrintChoices& choices)
{
    const F_hlpx& header = note.header;
    const Klpx customer = find(Klpx::code, header.hl_klt).value_or(Klpx());
    const MemoryTable rows("lvbon2", rowColumns);
    for (const NoteRow& row : note.rows) {
        // One value for each column of `rowColumns`, in the same order. The empty strings fill
        // columns for which a row has no value, and leaving one out would shift all that follow.
        rows.add({row.rnr,   row.det,   row.roms,      QString(), row.afddet,   row.munt,    row.taal,     row.gro,
                  row.art,   row.afdpr, row.backorder, row.btw,   row.afdhf,    row.klein,   QString(),    row.doms,
                  row.aant,  row.vke,   row.kort,      row.prijs, row.totprijs, row.gewicht, row.alg,      row.maat1,
                  row.maat2, row.maat3, row.afm1,      row.afm2,  row.afm3,     row.inhoud,  row.eenh,     row.bo,
                  row.bonnr, QString(), QString(),     QString(), QString(),    QString(),   row.transport});
    }
    // One set of rows for the whole note, which the report reads beside the line rows as
    // `tvznbtw`.
    const MemoryTable vat = vatSummaryRows("tvznbtw", note.vat.groups);

    ReportData data(rows);
    data.with("f_hlpx", header)
        .with("klpx", customer)
        .with("f_kapx", rowOrBlank(F_kapx::adres, header.hl_klt, header.hl_levad))
        .with("lwpx", rowOrBlank(Lwpx::code, header.hl_lvw))
        .with("bwpx", rowOrBlank(Bwpx::code, header.hl_bvw))
        .with("mntpx", rowOrBlank(Mntpx::code, header.hl_mnt))
        .with("nrpx", rowOrBlank(Nrpx::master, "LVB"))
        .with("transp", rowOrBlank(Transp::code, header.hl_trans))
        .with("ldpx", rowOrBlank(Ldpx::code, customer.kl_lnd))
        .with("f_rlpx", Row(Cursor(F_rlpx::code).prefix({header.hl_nrl}).firstRecord().value_or(F_rlpx())))
        .relate("tvznbtw", Cursor(vat.table()))
        .set("LvbNr", header.hl_nrl)
        .set("AfdDat", today())
        .set("AfdArt", choices.afdArt)
        .set("AfdPr", choices.afdPr)
        .set("AfdBruto", choices.afdBruto)
        .set("pv_form", choices.pvForm)
        .set("pv_proforma", choices.pvProforma)
        .set("Taal", note.taal)
        .set("MntRND", note.rules.documentDecimals)
        .set("MntRndTot", note.rules.totalDecimals)
        .set("AantDec", quantityDecimals(note.rows, &NoteRow::aant));
    // Passes on the totals as `printedNote` settled them, so the note must have been built to its
    // end.
    setVatTotals(data, note.vat.totals, note.vat.globalDiscount, note.vat.postageVatCode);
    return data;
}

} // namespace quendral

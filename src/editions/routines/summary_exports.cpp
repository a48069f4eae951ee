/*
 * Two separate exports of weighings live side by side here. exportKorvalen collects the unsent
 * weighings per customer, checks the data of all those customers, marks the rows as sent and only
 * then appends the text file; export_korvalen puts the date prompt and the messages around it.
 * export_rostalk runs the consultation filter, lets summaryOf and writeSummary build one sheet per
 * direction, and opens the workbook from the temporary folder. The first changes wg_transfer in
 * the database, the second only reads. The product bounds come from the filter form through the
 * global appl, so they are read after the form has closed.
 */
#include "editions/routines/summary_exports.h"

#include "lib/appl/appl.h"
#include "lib/checks/party_checks.h"
#include "lib/files/files.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/text/separated.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/query.h"
#include "platform/expr/filter.h"
#include "platform/io/formats/spreadsheet.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/weeg.h"
#include "ui/form/form_registry.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"

#include <QDir>

#include <map>

namespace quendral {
namespace {

/// A customer with the weighings that are to be sent for it.
struct Block {
    Klpx customer;
    // Stays an empty row when the customer's country code is not found; the lines taken from it
    // are then blank.
    Ldpx country;
    // Not empty in what toInvoice returns: a block is made only while its first weighing is being
    // added, so blockText and the status line can call front().
    std::vector<Weeg> weighings;
};

QString dayText(Date day)
{
    return day.toString(); // dd/mm/yyyy
}

/// The weighings still to invoice up to the day, by customer in code order, each in number order.
std::vector<Block> toInvoice(Date closing)
{
    std::map<QString, Block> blocks;
    std::map<QString, bool> invoiced; // per customer code: it exists and is invoiced
    auto weighings = Cursor<Weeg>().where(col(&Weeg::wg_transfer) == false &&
                                          col(&Weeg::wg_soort).in({Soort::Aanvoer, Soort::Afvoer}) &&
                                          col(&Weeg::wg_datum) <= closing);
    // All years of weighings may be read: aside, so that the lanes go on meanwhile.
    weighings.walkAside([] { return true; },
                        [&](const Weeg& wg) {
                            // The customer is looked up once per code and the outcome is kept,
                            // also a negative one. Weighings of an unknown customer, or of one
                            // with kl_geenfact set, are passed over: they stay unsent and lead to
                            // no refusal.
                            auto known = invoiced.find(wg.wg_klt);
                            if (known == invoiced.end()) {
                                const auto customer = find(Klpx::code, wg.wg_klt);
                                known = invoiced.emplace(wg.wg_klt, customer && !customer->kl_geenfact).first;
                                if (known->second) {
                                    Block& block = blocks[wg.wg_klt];
                                    block.customer = *customer;
                                    block.country = find(Ldpx::code, customer->kl_lnd).value_or(Ldpx());
                                }
                            }
                            if (known->second)
                                blocks[wg.wg_klt].weighings.push_back(wg);
                        });
    std::vector<Block> ordered;
    for (auto& [code, block] : blocks) {
        // wg_nr is text, so this is character order: "10" comes before "9" unless the numbers are
        // padded to one width.
        std::ranges::sort(block.weighings, {}, &Weeg::wg_nr);
        ordered.push_back(std::move(block));
    }
    return ordered;
}

// One customer can give two refusals, one for the address and one for the VAT number. A blank VAT
// number is accepted; a filled one has to pass the check against the country's ld_btw. An empty
// list lets the export go on.
QStringList refusalsOf(const std::vector<Block>& blocks)
{
    QStringList refusals;
    for (const Block& block : blocks) {
        const Klpx& kl = block.customer;
        if (isBlank(kl.kl_nam) || isBlank(kl.kl_str) || isBlank(kl.kl_wpl))
            refusals << translated("Klant %1 : Adresgegevens onvolledig").arg(kl.kl_cod);
        if (!isBlank(kl.kl_nbtw) && !ControleBTW(block.country.ld_btw, kl.kl_nbtw, {}, true))
            refusals << translated("Klant %1 : Btw-nummer ongeldig").arg(kl.kl_cod);
    }
    return refusals;
}

// The first twelve lines have fixed places: a blank field still gives its empty line, so nothing
// shifts. A line per weighing and END follow, so three weighings make 12 + 3 + 1 = 16 lines.
QString blockText(const Block& block, Date closing)
{
    const Klpx& kl = block.customer;
    // Trimmed beforehand because its length sets the flag line below: nine characters or more give
    // "1", fewer or none give "0".
    const QString vat = kl.kl_nbtw.trimmed();
    QStringList lines{block.weighings.front().wg_klt.trimmed(),
                      kl.kl_nam.trimmed(),
                      kl.kl_nam2.trimmed(),
                      kl.kl_str.trimmed(),
                      kl.kl_pnr.trimmed(),
                      kl.kl_wpl.trimmed(),
                      block.country.ld_btw.trimmed(),
                      block.country.ld_oms.trimmed(),
                      kl.kl_tel.trimmed(),
                      vat,
                      vat.size() >= 9 ? "1" : "0",
                      dayText(closing)};
    // The four values go into one arg call, which fills the places in a single pass, so a "%1"
    // inside a product code would stay plain text. The net weight is rounded to a whole number.
    for (const Weeg& wg : block.weighings)
        lines << QString("%1;%2;%3;%4")
                     .arg(wg.wg_nr.trimmed(), dayText(wg.wg_datum), wg.wg_prod.trimmed(),
                          QString::number(wg.wg_netto.rounded().toInt64()));
    lines << "END";
    // The last line break keeps the next block, or the text that a later run appends, from
    // continuing on the END line.
    return lines.join("\r\n") + "\r\n";
}

// Sets or clears the mark for all blocks in one transaction, so a failure halfway leaves none of
// them changed.
void markSent(const std::vector<Block>& blocks, bool sent)
{
    transaction([&] {
        for (const Block& block : blocks) {
            for (const Weeg& selected : block.weighings) {
                // The row is read again by its code, so that update does not store the copy made
                // during the selection. A weighing that no longer exists is skipped.
                if (auto wg = find(Weeg::code, selected.wg_code)) {
                    wg->wg_transfer = sent;
                    update(*wg);
                }
            }
        }
    });
}

} // namespace

KorvalenExport exportKorvalen(const QString& folder, Date closing)
{
    const std::vector<Block> blocks = toInvoice(closing);
    KorvalenExport outcome{.refusals = refusalsOf(blocks)};
    // One refusal holds back every customer, also those whose data is in order. Without weighings
    // the file is not touched either; both cases return a count of 0.
    if (!outcome.refusals.isEmpty() || blocks.empty())
        return outcome;
    QString text;
    for (const Block& block : blocks) {
        showStatus(translated("Export wegingen...") + block.weighings.front().wg_code);
        text += blockText(block, closing);
        outcome.weighings += int(block.weighings.size());
    }
    showStatus(translated("Updaten export status !"));
    // Stands before the try because a failure here needs no undoing: its own transaction then
    // leaves nothing marked, and the file has not been written yet.
    markSent(blocks, true);
    try {
        // Folder and name are joined as they stand, so the folder needs its closing separator. The
        // conversion is inside the try as well, so that its failure also takes the marks back.
        appendToFile(folder.trimmed() + "wegingen.txt", toWindows1252(text));
    } catch (...) {
        markSent(blocks, false);
        showStatus({});
        throw;
    }
    showStatus({});
    return outcome;
}

bool export_korvalen()
{
    const QString answer =
        tmqInputBox(translated("Export wegingen !"), translated("Datum export tot en met (dd/mm/jjjj)"));
    // Text that is no date becomes the empty date and gets the same message as a future day. Today
    // itself is accepted.
    const Date closing = Date::parse(answer).value_or(Date());
    if (closing.isEmpty() || closing > today()) {
        Dsp_Message(translated("Datum ongeldig of groter dan huidige datum"), MessageKind::Error);
        return false;
    }
    KorvalenExport outcome;
    try {
        outcome = exportKorvalen(sysvar.user_export_bestandslocatie, closing);
    } catch (...) {
        Dsp_Message(translated("Error tijdens het exporteren van de data !") + '\n' +
                        errorText(std::current_exception()),
                    MessageKind::Error, translated("Export wegingen !"));
        return false;
    }
    // A run that found no weighings has no refusals, so it also ends with the notice and true.
    if (!outcome.refusals.isEmpty()) {
        Dsp_Message(translated("Ongeldige klantgegevens :") + " \r\n" + outcome.refusals.join("\r\n"),
                    MessageKind::Error);
        return false;
    }
    showNotice(translated("Klaar met export wegingen !"));
    return true;
}

namespace {

/// One sheet of the summary: a row per customer, a column per product, in tonnes.
struct SummarySheet {
    // The position in this list is the key of Line::tonnes. On the sheet the product stands two
    // columns further, after the name and the row total.
    QStringList products;
    struct Line {
        QString name;
        std::map<int, Decimal> tonnes; ///< by column from 0
    };
    std::vector<Line> lines;
};

/// The bounds of a product range as the filter form leaves them; "!" before the first keeps what lies outside.
struct ProductRange {
    bool given = false;
    bool outside = false;
    Decimal from, to;

    // Both bounds must be filled, otherwise the range takes every product. The "!" is cut off
    // before xVAL reads the number behind it.
    static ProductRange fromFilterForm()
    {
        ProductRange range;
        QString first = appl.consultatie_filter_produkt1.trimmed();
        const QString last = appl.consultatie_filter_produkt2.trimmed();
        if (first.isEmpty() || last.isEmpty())
            return range;
        range.given = true;
        range.outside = first.startsWith('!');
        if (range.outside)
            first = first.mid(1);
        range.from = xVAL(first);
        range.to = xVAL(last);
        return range;
    }

    bool takes(const QString& code) const
    {
        if (!given)
            return true;
        const Decimal number = xVAL(code.trimmed());
        // Both bounds are included. With 100 to 200, code 150 gives true != false and is kept.
        // With "!100" to 200 it gives true != true and drops out, while 250 gives false != true
        // and is kept.
        return (number >= from && number <= to) != outside;
    }
};

// Sorts on the numeric value of the code, so 9 precedes 10. Codes with an equal value keep the
// order in which the cursor gave them, because the sort is stable.
QStringList productsOf(int soort, const ProductRange& range)
{
    std::vector<std::pair<Decimal, QString>> codes;
    const auto take = [&](const QString& code) {
        if (range.takes(code))
            codes.emplace_back(xVAL(code.trimmed()), code.trimmed());
    };
    if (soort == Soort::Aanvoer) {
        for (const Praanv& product : Cursor(Praanv::code))
            take(product.av_code);
    } else {
        for (const Prafvoer& product : Cursor(Prafvoer::code))
            take(product.av_code);
    }
    std::ranges::stable_sort(codes, {}, &std::pair<Decimal, QString>::first);
    QStringList products;
    for (const auto& [number, code] : codes)
        products << code;
    return products;
}

// Adds up the net weight per customer and product in one pass over the weighings, then turns the
// totals into sorted lines in tonnes.
SummarySheet summaryOf(int soort, const QString& filter, const ProductRange& range)
{
    SummarySheet sheet{.products = productsOf(soort, range)};
    struct Customer {
        QString name;
        std::map<int, Decimal> kg;
    };
    std::map<QString, Customer> customers; // by code
    Cursor<Weeg> weighings;
    applyFilter(weighings, filter);
    weighings.where(col(&Weeg::wg_soort) == soort);
    weighings.walkAside([] { return true; },
                        [&](const Weeg& wg) {
                            // The customer is entered before its product is checked, so one with
                            // nothing but products outside the range still gets a line, without
                            // amounts.
                            Customer& customer = customers[wg.wg_klt];
                            customer.name = wg.wg_klnam;
                            if (const qsizetype column = sheet.products.indexOf(wg.wg_prod.trimmed()); column >= 0)
                                customer.kg[int(column)] += wg.wg_netto;
                        });
    std::vector<std::pair<QString, QString>> order; // stored name, code
    for (const auto& [code, customer] : customers)
        order.emplace_back(customer.name, code);
    // Sorts on the name kept in the weighings, the last one read per customer, whereas the line
    // shows the name now in the customer table. After a change of name the two can differ; an
    // unknown code shows a blank name.
    std::ranges::stable_sort(order, {}, &std::pair<QString, QString>::first);
    for (const auto& [stored, code] : order) {
        SummarySheet::Line line{.name = upperCase(find(Klpx::code, code).value_or(Klpx()).kl_nam.trimmed())};
        for (const auto& [column, kg] : customers[code].kg)
            line.tonnes[column] = kg / 1000;
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

// Column A holds the name, B the row total, and the products start at C. Rows go out strictly in
// the order of the addRow calls, so the formulas depend on that order.
void writeSummary(SpreadsheetWriter& book, const QString& name, const SummarySheet& sheet)
{
    const int columns = int(sheet.products.size()) + 2;
    // The columns fit their contents: the stream that writes them leaves no room to fit them afterwards.
    std::vector<double> widths(columns, 8);
    widths[0] = QString("RECEPTNUMMERS").size() + 2;
    for (const SummarySheet::Line& line : sheet.lines)
        widths[0] = std::max(widths[0], double(line.name.size() + 2));
    for (int column = 0; column < int(sheet.products.size()); ++column)
        widths[column + 2] = std::max(8.0, double(sheet.products[column].size() + 2));
    book.addSheet(name, widths);

    const SheetStyle plain{.font = SheetFont::Verdana};
    const SheetStyle heading{.bold = true, .font = SheetFont::Verdana, .underlined = true};
    std::vector<SheetCell> header{{"RECEPTNUMMERS", heading}, {Value(), heading}};
    SheetStyle productHeading = heading;
    productHeading.right = true;
    for (const QString& product : sheet.products)
        header.push_back({product, productHeading});
    book.addRow(header);
    book.addRow({});
    book.addRow({});
    const QString lastColumn = ExcelColumnLetter(columns);
    // The heading and two empty rows take up rows 1 to 3. The formulas are built from this
    // counter, so an extra row above must raise it too.
    int row = 4;
    // The totals go with their formulas, for a program that shows a workbook without computing it.
    std::vector<Decimal> columnTotals(columns, 0);
    for (const SummarySheet::Line& line : sheet.lines) {
        Decimal rowTotal;
        for (const auto& [column, tonnes] : line.tonnes) {
            rowTotal += tonnes;
            columnTotals[column + 2] += tonnes;
        }
        columnTotals[1] += rowTotal;
        // With three products the last column is E, so the first customer gets =SUM(C4:E4) next to
        // the total computed here.
        std::vector<SheetCell> cells{
            {line.name, plain}, {rowTotal, plain, QString("=SUM(C%1:%2%1)").arg(QString::number(row), lastColumn)}};
        for (int column = 0; column < int(sheet.products.size()); ++column) {
            // A product without weighings for this customer gives an empty cell, not a zero.
            const auto tonnes = line.tonnes.find(column);
            cells.push_back({tonnes == line.tonnes.end() ? Value() : Value(tonnes->second), plain});
        }
        book.addRow(cells);
        ++row;
    }
    book.addRow({});
    // With customers in rows 4 and 5 this is 6, and the totals land in row 7 as =SUM(B2:B6). As
    // the empty row belongs to the range, a row inserted right under the last customer is summed
    // too.
    const int empty = row;
    const SheetStyle total{.bold = true, .font = SheetFont::Verdana};
    std::vector<SheetCell> totals{{Value(), plain}};
    // Counts from 1 as the sheet's columns do, hence column - 1 for columnTotals. Column 2 is the
    // sum of the row totals.
    for (int column = 2; column <= columns; ++column) {
        const QString letter = ExcelColumnLetter(column);
        totals.push_back(
            {columnTotals[column - 1], total, QString("=SUM(%1%2:%1%3)").arg(letter, "2", QString::number(empty))});
    }
    book.addRow(totals);
}

} // namespace

bool export_rostalk()
{
    // The edition's own filter form goes first when it is registered; otherwise the common one
    // runs.
    const FormRef editionFilter = FormRef::fromData(weeg_consultatie_filter());
    const QString filter =
        runForm(isFormRegistered(editionFilter) ? editionFilter : forms::weeg_consultatie_filter, {}).text();
    if (isBlank(filter))
        return false;
    const ProductRange range = ProductRange::fromFilterForm();
    const QString path = QDir::temp().filePath(UniqueFileName("rostalk") + ".xlsx");
    {
        // The inner block ends the writer's life before FileOpen hands the workbook to another
        // program.
        SpreadsheetWriter book(path);
        // The outgoing goods stand in front of the incoming ones.
        writeSummary(book, translated("Afvoer"), summaryOf(Soort::Afvoer, filter, range));
        writeSummary(book, "Aanvoer", summaryOf(Soort::Aanvoer, filter, range));
        book.finish();
    }
    if (!FileOpen(path)) {
        // Nothing will show the workbook now, so it is removed. After a successful opening it
        // stays, since the other program is using it.
        QFile::remove(path);
        Dsp_Message(translated("Excel kan niet geopend worden"), MessageKind::Error);
        return false;
    }
    return true;
}

} // namespace quendral

/*
 * Runs report sources on small data sets and compares the printed result, as lines of text or as
 * marks with a position in millimetres. A test goes from source and `ReportData` through
 * `runReportSource` to a `ReportDocument`, which `printedLines` flattens so that cells on one line
 * are joined by ` | `. The fixture holds a test clock, on which the date in the heading depends.
 * Some tests also save their document to a gallery. The expected figures follow from the sample
 * loads, whose net weights start at 10.000, 10.100 and 10.200.
 */
#include "platform/report/definition/report_files.h"
#include "support/base/test_clock.h"
#include "support/report/printed.h"
#include "support/report/sample_loads.h"

namespace quendral {
namespace {

using namespace testing;

struct ReportLayoutTest : Test {
    // Pages count from 1 here and in `range`, but from 0 in `ReportDocument::page`.
    static QStringList pageLines(const ReportDocument& document, int page)
    {
        return printedLines(document.range(page, page));
    }
    // Searches the first page only; for a later one, pass a `range` that starts there. Text that
    // isn't found throws, so a test can't go on with an empty mark.
    static PageMark markWith(const ReportDocument& document, const QString& start)
    {
        for (const PageMark& mark : document.page(0).marks) {
            if (mark.text.startsWith(start))
                return mark;
        }
        throw Error("Not printed: " + start);
    }

    TestClock clock;
};

TEST_F(ReportLayoutTest, APlainListHasTheHouseHeadingGroupsAndTotals)
{
    ReportData data(sampleLoads(130));
    data.firm = "De Kanaalkom NV";
    data.selection = "Van 01/03/2026 tot 28/03/2026";
    const ReportDocument list = runReportSource(sampleList, data);
    saveReportInGallery(list, "report_plain_list");

    EXPECT_THAT(
        pageLines(list, 1).mid(0, 7),
        ElementsAre(
            "De Kanaalkom NV | 10/03/2026 09:30", "Weeglijst per klant", data.selection,
            "Weegnr | Datum | Uur | Nummerplaat | Werf | Bruto | Tarra | Netto | Prijs | Bedrag",
            "Klant 000001 Bouwwerken Peeters & Zonen", "Produkt Betonpuin",
            "000001 | 01/03/2026 | 10:15 | 1-ABC-100 | Kaaiweg 12, Gent | 24.000 | 14.000 | 10.000 | 12,50 | 125,00"));
    EXPECT_EQ(printedLines(list, BandKind::Detail).size(), 130);
    // The inner group closes before the outer one, so the product total precedes that of its
    // customer. Amounts are net weight times 12,50 per 1.000: 43.800 gives 547,50 and 126.600
    // gives 1.582,50.
    EXPECT_THAT(printedLines(list, BandKind::GroupFooter).mid(2, 2),
                ElementsAre("Totaal: Produkt Zand | 43.800 | 547,50",
                            "Totaal: Klant 000001 Bouwwerken Peeters & Zonen | 126.600 | 1.582,50"));
    EXPECT_THAT(printedNumbers(list, "Totaal (130)"), ElementsAre(1'588'500, 19'856.25_d));

    ASSERT_GT(list.pageCount(), 3);
    for (int page = 1; page <= list.pageCount(); ++page) {
        const QStringList lines = pageLines(list, page);
        EXPECT_EQ(lines.last(), QString("Blz. %1 / %2").arg(page).arg(list.pageCount()));
        EXPECT_TRUE(lines[4].startsWith("Klant ") || lines[4].startsWith("Totaal ("))
            << "the group is named on each page";
        // The last line is the page number, so the one before it is the last of the list proper.
        EXPECT_FALSE(lines.rbegin()[1].startsWith("Klant") || lines.rbegin()[1].startsWith("Produkt"))
            << "no heading is left behind";
    }
}

TEST_F(ReportLayoutTest, ConditionsSwitchColumnsGroupsAndDetailOff)
{
    const QString source = R"(detail rows
        group klant
        group product when=perProduct count
        column nr
        column werf
        column prijs when=printForm.prices
        column (netto / 1000) "Ton" decimals=1 sum
        column bruto total=max.bruto)";
    ReportData data(sampleLoads(12, 2));
    // The name arrives in lower case, though the source writes `printForm.prices`. For other names
    // the empty result says that this resolver doesn't know them.
    data.resolver = [](const Name& name) {
        return name.toString() == "printform.prices" ? std::optional<Value>(false) : std::nullopt;
    };

    const ReportDocument totals = runReportSource(source, data.set("rows", false).set("perProduct", false));
    // With the rows off, only columns with a total keep their heading. `Ton` adds up, 61,5 + 65,1
    // = 126,6, while `Bruto` takes the highest value, so the last line repeats 25.100.
    EXPECT_THAT(printedLines(totals).mid(1, 4),
                ElementsAre("Ton | Bruto", "Klant 000001 | 61,5 | 24.500", "Klant 000002 | 65,1 | 25.100",
                            "Totaal (12) | 126,6 | 25.100"));
    data.set("rows", true).set("perProduct", true);
    // `summaryOnly` hides the rows even though `rows` is true now; the run without it, below,
    // brings back the headings of all the columns except the price.
    const ReportDocument summary = runReportSource(source, data, {.summaryOnly = true});
    saveReportInGallery(summary, "report_without_detail");
    EXPECT_THAT(printedLines(summary).mid(2, 2), ElementsAre("Klant 000001", "Produkt Betonpuin (2) | 20,1 | 24.100"));
    EXPECT_THAT(printedLines(runReportSource(source, data)), Contains("Weegnr | Werf | Ton | Bruto"));
}

TEST_F(ReportLayoutTest, AWideListTurnsThePaperAndLosesNothing)
{
    const ReportData data(sampleLoads(3));
    EXPECT_EQ(runReportSource(sampleList, data).paper(0), QSizeF(210, 297));
    // Three more columns no longer fit across 210 mm, so the list goes to landscape by itself.
    const QString wide =
        sampleList + QString("column naam\ncolumn product\ncolumn naam \"Naam van de klant op de factuur\"");
    const ReportDocument turned = runReportSource(wide, data);
    saveReportInGallery(turned, "report_wide_list");
    EXPECT_EQ(turned.paper(0), QSizeF(297, 210));

    // Here the paper and its direction are fixed, so the list can't turn and has to fit in 148 mm.
    // The rows must read the same as on the wide page, and stay left of the 12 mm margin.
    const ReportDocument cramped =
        runReportSource(wide, data, {.paper = QSizeF(148, 210), .orientation = PageOrientation::Portrait});
    EXPECT_EQ(printedLines(cramped, BandKind::Detail), printedLines(turned, BandKind::Detail));
    for (const PageMark& mark : cramped.page(0).marks)
        EXPECT_LE(mark.rect().right(), 148 - 12 + 0.01);
}

TEST_F(ReportLayoutTest, WritesValuesForReaders)
{
    const MemoryTable table(
        "t", "year integer(4) \n amount decimal(12,2) \n day date \n at datetime \n ok logical \n note memo");
    const Row row =
        table.add({2026, -123'456.5_d, Date(), DateTime(Date(2026, 3, 1), 7, 5), true, "a\r\n\r\n{b}\t1\r\n"});
    // The cases cover rounding a half away from zero (-123456,5 gives -123457), four decimals for
    // a quotient, and an empty date. `nozero` blanks a zero amount. In the memo a tab prints as a
    // blank, the final line end goes, and `{b}` stays as it is because it comes from a value, not
    // from the source. `compact` also drops the empty line; without `grow` only the first line is
    // left, with an ellipsis.
    const std::pair<const char*, const char*> cases[]{
        {"year", "2026"},
        {"amount", "-123.456,50"},
        {"amount decimals=0 ungrouped", "-123457"},
        {"(2000 / 3)", "666,6667"},
        {"\"[{amount * 0}] [{day}] {at} {ok}\" nozero", "[] [] 01/03/2026 07:05 Ja"},
        {"note grow", "a\n\n{b} 1"},
        {"note grow compact", "a\n{b} 1"},
        {"note", "a…"}};
    for (const auto& [value, text] : cases)
        EXPECT_THAT(printedLines(runReportSource(QString("band detail 5\ntext 0 0 80 5 ") + value, row)),
                    ElementsAre(text));

    const ReportDocument narrow = runReportSource("band detail 5\ntext 0 0 10 5 amount", row);
    // A number too wide for its field is shrunk, not cut: the whole text is still there.
    EXPECT_LT(markWith(narrow, "-123.456,50").scale, 0.7);
}

TEST_F(ReportLayoutTest, DecimalsCanBeGivenByANameAsEachRowPrints)
{
    const MemoryTable table("t", "amount decimal(12,4) \n places integer(1)");
    table.add({131.5996_d, 2});
    table.add({131.5996_d, 0});
    ReportData data(table);
    data.set("Munt", "EUR").set("Twee", 2);
    const ReportDocument document = runReportSource(R"(band detail 5
          text 0 0 40 5 amount decimals=places
          text 40 0 40 5 "{amount} {Munt}" decimals=places
          text 80 0 40 5 (amount * 2) decimals=Twee)",
                                                    data);
    // `places` is read anew for each row, so 131,5996 prints as 131,60 and then as 132. `Twee` is
    // 2 for both rows: 263,1992 becomes 263,20.
    EXPECT_THAT(printedLines(document), ElementsAre("131,60 | 131,60 EUR | 263,20", "132 | 132 EUR | 263,20"));
    // `2x` is neither a number nor a name, so parsing already refuses it.
    EXPECT_THROW(parseReport("band detail 5\ntext 0 0 10 5 amount decimals=2x"), ReportError);
}

TEST_F(ReportLayoutTest, TotalsCoverTheirBand)
{
    // Of the 42 mm, the margins take 20 and the header and footer 10, leaving 12: two rows of 5 mm
    // on a page, with the third on the next.
    const ReportDocument document = runReportSource(R"(page width=100 height=42 top=10 bottom=10
        let ton (netto / 1000)
        band pageheader 5
          text 0 0 70 5 "over {total.ton}"
        band detail 5
          text 0 0 70 5 "{report.row} {sum.ton} {avg.ton}"
        band pagefooter 5
          text 0 0 70 5 "blad {sum.ton} {report.count} {total.ton} {max.datum} {report.last}")",
                                                    sampleLoads(3));
    // In the page footer `sum` and `count` cover that page alone: 20,1 over 2 rows, then 10,2 over
    // 1. `total` runs on from the start, so the second header carries over 20,1 and the last
    // footer's `total` is 30,3. In a detail band `sum` runs across pages too. `report.last` prints
    // only on the last page.
    EXPECT_THAT(printedLines(document), ElementsAre("over 0", "1 10 10", "2 20,1 10,05", "blad 20,1 2 20,1 02/03/2026",
                                                    "over 20,1", "3 30,3 10,1", "blad 10,2 1 30,3 03/03/2026 Ja"));
}

TEST_F(ReportLayoutTest, ReadsRelatedRowsAndBreaksPagesAtGroups)
{
    const MemoryTable contacts("contacts", "code text(6) \n who text(10) \n index code (code)");
    contacts.add({"000001", "An"});
    contacts.add({"000001", "Bert"});
    ReportData data(sampleLoads(6, 1));
    // `kp` is looked up by `klant` for the current row and can give several contacts or none;
    // `first` is one fixed row, whatever the load.
    data.relate("kp", Cursor(contacts.index("code")), {"klant"}).with("first", contacts.add({"x", "Cas"}));
    const ReportDocument document = runReportSource(R"(band title 5 pageafter
          text 0 0 70 5 first.who
        group klant newpage
        band groupheader 5 over=kp when=(kp.who <> 'Zoë')
          text 0 0 70 5 kp.who
        band detail 5
          text 0 0 70 5 klant once
        band summary 5 bottom
          text 0 0 70 5 "einde"
        band pagefooter 5
          text 0 0 70 5 "{klant} [{kp.who}]")",
                                                    data);
    ASSERT_EQ(document.pageCount(), 3);
    // The title has a page to itself, yet its footer already reads the first load and that
    // customer's first contact.
    EXPECT_THAT(pageLines(document, 1), ElementsAre("Cas", "000001 [An]"));
    // `over=kp` prints the group header once per contact, and `once` keeps the customer number
    // from being repeated on the following rows.
    EXPECT_THAT(pageLines(document, 2), ElementsAre("An", "Bert", "000001", "000001 [An]"));
    // Customer 000002 has no contacts: the header prints nothing and the footer has an empty
    // value.
    EXPECT_THAT(pageLines(document, 3), ElementsAre("000002", "einde", "000002 []"));
    // The `bottom` band rests on the page footer: 297 less the margin of 10, the footer of 5 and
    // its own 5 gives 277.
    EXPECT_FLOAT_EQ(markWith(document.range(3, 0), "einde").y, 297 - 10 - 5 - 5);
}

TEST_F(ReportLayoutTest, AGrowingTextPushesDownAndRunsOnOverPages)
{
    QStringList words;
    for (int word = 0; word < 1500; ++word)
        words << QString("woord%1").arg(word);
    const MemoryTable table("t", "note memo");
    // `ernaast` starts level with the growing text and stays there. `eronder` starts at 5, below
    // the 4 mm the text was given, so it moves down as the text grows and comes out last.
    const ReportDocument document = runReportSource(R"(band detail 15
          box 0 0 60 10 grow
          text 0 0 60 4 note grow
          text 70 0 60 4 "ernaast"
          text 70 5 60 4 "eronder")",
                                                    table.add({words.join(' ')}));
    ASSERT_GT(document.pageCount(), 3);
    QStringList lines = printedLines(document);
    EXPECT_EQ(lines.takeLast(), "eronder");
    // Joined without a separator, so the blank at a line break must still be printed and no word
    // may be lost or doubled between pages.
    EXPECT_EQ(lines.join("").remove(" | ernaast"), words.join(' '));
    for (int page = 0; page < document.pageCount(); ++page) {
        // The growing box is drawn again on each page the text runs on to, ahead of the text.
        EXPECT_EQ(document.page(page).marks.front().kind, ReportItemKind::Box);
        // The 297 mm page less a bottom margin of 10, with a little room for rounding.
        for (const PageMark& mark : document.page(page).marks)
            EXPECT_LE(mark.rect().bottom(), 287.02);
    }
}

TEST_F(ReportLayoutTest, LabelsFillRowsAndSheets)
{
    const ReportDocument sheets = runReportSource(R"(page left=7 right=7 top=15 bottom=15 across=3 gap=2.5
        band detail 38.1
          box 0 0 63.6 38.1
          text 3 3 58 30 "{nr}\n{naam}\n{werf}")",
                                                  sampleLoads(23));
    saveReportInGallery(sheets, "report_labels");
    // A label is (210 - 14 - 2 * 2.5) / 3 = 63.67 mm wide, and 267 mm of height holds 7 rows of
    // 38.1. That makes 21 labels on a sheet, so 23 need a second.
    ASSERT_EQ(sheets.pageCount(), 2);
    EXPECT_EQ(pageLines(sheets, 1).size(), 7);
    // The sixth label is third in the second row: two steps of label and gap to the right, one
    // label down, then the text's own offset of 3.
    EXPECT_NEAR(markWith(sheets, "000006").x, 7 + 2 * (191.0 / 3 + 2.5) + 3, 0.01);
    EXPECT_NEAR(markWith(sheets, "000006").y, 15 + 38.1 + 3, 0.01);
    // Label 22 opens the second sheet, back at the left margin of 7 plus 3.
    EXPECT_NEAR(markWith(sheets.range(2, 2), "000022").x, 10, 0.01);
}

TEST_F(ReportLayoutTest, TheLetterheadGoesAboveAndMovesNothingThatKeptRoomForIt)
{
    const ReportOptions headed{.letterhead = parseReport("band pageheader 20\ntext 0 0 50 5 \"Briefhoofd\"\n"
                                                         "band pagefooter 5\ntext 0 0 50 5 \"IBAN\"")};
    const ReportData data(sampleLoads(1));
    const QString body = "\nband detail 5\ntext 0 0 50 5 nr";
    EXPECT_THAT(printedLines(runReportSource(body, data, headed)), ElementsAre("Briefhoofd", "000001", "IBAN"));
    // The letterhead's band of 20 comes under the top margin of 12, pushing the row down to 32.
    EXPECT_EQ(markWith(runReportSource(body, data, headed), "000001").y, 32);
    // With `letterhead=40` the report keeps its own room: the row stands at 12 + 40 = 52, with or
    // without a letterhead given.
    EXPECT_EQ(markWith(runReportSource("page letterhead=40" + body, data, headed), "000001").y, 52);
    EXPECT_EQ(markWith(runReportSource("page letterhead=40" + body, data), "000001").y, 52);
}

TEST_F(ReportLayoutTest, TranslatesCaptionsButNoValues)
{
    const QMap<QString, QString> french{
        {"Klant", "Client"}, {"Totaal", "Total"}, {"Netto", "Net"}, {"Zand", "Sable"}, {"Produkt", "Produit"}};
    // Words not in the map come back unchanged, so they print in Dutch.
    const ReportOptions options{.translator = [&](const QString& dutch) { return french.value(dutch, dutch); }};
    // `Zand` has a translation too but is a value from the data, so it stays. In the total line
    // the words are translated and the customer number is left alone.
    EXPECT_THAT(
        printedLines(runReportSource("group klant\ncolumn product\ncolumn netto sum", sampleLoads(3, 1), options)),
        IsSupersetOf({"Produit | Net", "Client 000001", "Zand | 10.200", "Total: Client 000001 | 30.300"}));
}

TEST_F(ReportLayoutTest, AnEmptyListStillHasItsPage)
{
    // Without rows there are no group lines, and the division is not worked out, so it can't fail
    // on a zero weight.
    EXPECT_THAT(
        printedLines(runReportSource("group klant\ncolumn nr\ncolumn (bedrag / netto) \"Per kg\"", sampleLoads(0))),
        ElementsAre("10/03/2026 09:30", "Weegnr | Per kg", "Aantal: 0", "Blz. 1 / 1"));
}

TEST_F(ReportLayoutTest, AFailingExpressionNamesItsReportAndField)
{
    // The first case fails on the third load only, where the net weight is 10200 and the divisor
    // becomes 0. The two `let` lines refer to each other, and a header of 290 mm doesn't fit
    // between the margins of a 297 mm page.
    const std::pair<const char*, const char*> cases[]{
        {"column (1 / (netto - 10200))", "Rapport rapport, veld 1 / (netto - 10200): "},
        {"column nosuch", "veld nosuch: "},
        {"column naam sum", "Alleen getallen"},
        {"column nr when=netto", "veld netto: Dit is geen voorwaarde"},
        {"let a (b + 1)\nlet b a\ncolumn a", "verwijst naar zichzelf"},
        {"band detail 5 over=lines", "veld lines: "},
        {"band pageheader 290\nband detail 5", "geen plaats"}};
    for (const auto& [source, message] : cases)
        EXPECT_THAT([source = source] { runReportSource(source, sampleLoads(3)); },
                    ThrowsMessage<ReportError>(HasSubstr(message)));
}

} // namespace
} // namespace quendral

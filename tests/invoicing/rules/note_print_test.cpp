/*
 * Writes a small note to a test database, prints it and checks the rows, VAT groups and refusal
 * that come back. The fixture saves the customer and a bare header first, so a test changes header
 * fields, adds lines and sections, and then prints. Header, lines and sections meet on the one
 * number 00000001. The code list, sysvar and ms_leeggoed are shared globals, so a test sets them
 * before the print that they steer. The long note runs on both database engines, the other tests
 * on one.
 */
#include "invoicing/rules/note_print.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "schema/f_dlpx.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

/// A note of customer 000001, on the embedded engine or on either.
template <typename Dossier>
struct NotePrinting : Dossier {
    NotePrinting()
    {
        // Codes 1 and 3 carry a percentage in their text, the others a word. The list is a global
        // that each new fixture fills again, so the test that replaces it does not disturb the
        // next one.
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}, {"Leeggoed", "L"}, {"Export", "E"}, {"IC Dienst", "B"}};
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "JANSSENS"}, {"kl_t", "N"}});
        // Saves the header without further fields, so that a test that never calls note itself
        // still has something to print.
        note();
    }

    static void note(Fields fields = {})
    {
        // A later call changes the header that the constructor saved instead of adding a second
        // one with the same number. The fresh record serves only the first call, when nothing is
        // found.
        F_hlpx header = find(F_hlpx::code, "00000001").value_or(recordOf<F_hlpx>({{"hl_nrl", "00000001"}}));
        header.hl_klt = "000001";
        for (const auto& [name, value] : fields)
            header.set(name, value);
        save(header);
    }

    static void line(const QString& det, Fields fields)
    {
        // The defaults go in first and the test's fields last, so a test can override them, for
        // example put its line in another section with dl_rub.
        F_dlpx row = recordOf<F_dlpx>({{"dl_nrl", "00000001"}, {"dl_rub", "000020"}, {"dl_oms", "Zand"}});
        row.dl_det = det;
        for (const auto& [name, value] : fields)
            row.set(name, value);
        insert(row);
    }

    static void section(const char* rnr, const char* text, bool prices = true)
    {
        // The number in rl_rnr is what a line repeats in dl_rub. With prices false the lines of
        // the section come out with afdpr false.
        addRow("f_rlpx", {{"rl_lnr", "00000001"}, {"rl_rnr", rnr}, {"rl_oms", text}, {"rl_afdpr", prices}});
    }

    static PrintedNote printed(NotePrintChoices choices = {.afdPr = true}, const OpenOrderLines& open = {})
    {
        // Dereferencing relies on the header from the constructor. A refused note is still a
        // value, with its reason in refusal, so the tests of refusals can use this as well.
        return *printedNote("00000001", choices, open);
    }
};

using NotePrintTest = NotePrinting<DossierTest>;
struct NotePrintOnBothEnginesTest : NotePrinting<BothEnginesTest> {};
ON_BOTH_ENGINES(NotePrintOnBothEnginesTest);

TEST_F(NotePrintTest, TheGlobalDiscountSparesTheEmptiesAndPostageTakesTheCodeOfTheCustomersKind)
{
    note({{"hl_glkort", 5}, {"hl_taal", "E"}, {"hl_port", 10}, {"hl_srt", "U"}, {"hl_kkon", 2}});
    section("000020", "STANDAARD RUBRIEK");
    // The amounts before discount are 100 for code 1, 10 for code L and 20 for code E, one VAT
    // group each.
    line("000020", {{"dl_aant", 10}, {"dl_vkp", 10}, {"dl_btw", "1"}});
    line("000040", {{"dl_aant", 4}, {"dl_vkp", 2.5_d}, {"dl_btw", "L"}});
    line("000060", {{"dl_aant", 1}, {"dl_vkp", 20}, {"dl_btw", "E"}});
    const PrintedNote note = printed();

    ASSERT_EQ(note.vat.groups.size(), 3);
    EXPECT_EQ(note.vat.groups[0].amount, 95) << "100 less 5 %";
    EXPECT_EQ(note.vat.groups[1].amount, 10) << "empties keep their amount";
    EXPECT_EQ(note.vat.groups[1].cashDiscount, Decimal::fromScaled(20, 2)) << "but take the cash discount";
    EXPECT_EQ(note.vat.groups[2].amount, 29) << "20 less 1, and the postage of an export customer";
    // 5 % of 100 and of 20 is 5 and 1. The 10 of empties adds nothing, otherwise this would be
    // 6.50.
    EXPECT_EQ(note.vat.globalDiscount, 6);
    ASSERT_EQ(note.rows.size(), 5);
    // After the three lines come two made-up rows: 888888 for the discount, negative and worded in
    // the note's language E, and 999999 for the postage.
    EXPECT_EQ(std::tie(note.rows[3].rnr, note.rows[3].doms, note.rows[3].totprijs),
              std::tuple("888888", "Global Discount,  5.00 %", -6));
    EXPECT_EQ(std::tie(note.rows[4].rnr, note.rows[4].btw, note.rows[4].totprijs), std::tuple("999999", "E", 10));
}

TEST_F(NotePrintTest, PostageOfACodeThatNoLineHasIsStillInTheTotals)
{
    note({{"hl_port", 10}, {"hl_srt", "B"}});
    // With the setting empty, the postage of this note gets an empty code. No line has that code,
    // so a group must be added for it, or its 10 would drop out of the totals.
    sysvar.btwport = "";
    line("000020", {{"dl_aant", 1}, {"dl_vkp", 100}, {"dl_btw", "3"}});
    const PrintedNote note = printed();
    ASSERT_EQ(note.vat.groups.size(), 2);
    EXPECT_EQ(note.vat.groups[1].code, "");
    EXPECT_EQ(note.vat.totals.amount, 110);
    // 21 % of the line's 100 only, since the postage under the empty code bears no VAT.
    EXPECT_EQ(note.vat.totals.vat, 21);
}

TEST_F(NotePrintTest, EmptiesAddTheirDepositAndCountTheirNumber)
{
    ms_leeggoed = true;
    // The deposit of 0.50 joins the price of 10, and the number 3 multiplies the quantity 2: 2 x 3
    // x 10.50 = 63.
    line("000020", {{"dl_aant", 2}, {"dl_alg", 3}, {"dl_vkp", 10}, {"dl_blg", 0.5_d}, {"dl_btw", "3"}});
    const PrintedNote note = printed();
    EXPECT_EQ(note.rows[0].prijs, 10.5_d);
    EXPECT_EQ(note.rows[0].totprijs, 63);
    // The setting is global and would otherwise still be on for the next test.
    ms_leeggoed = false;
}

TEST_F(NotePrintTest, LineAmountsCountQuantityZeroAsOneAndAddTheirTransport)
{
    line("000020", {{"dl_aant", 0}, {"dl_vkp", 10}, {"dl_kort", 10}, {"dl_btw", "3"}});
    line("000040", {{"dl_aant", 2}, {"dl_vkp", 10}, {"dl_transport", 7.5_d}, {"dl_btw", "3"}});
    const PrintedNote note = printed();
    // Quantity 0 as 1 gives 10, less the line's 10 % discount.
    EXPECT_EQ(note.rows[0].totprijs, 9);
    // 2 x 10 = 20, plus 7.50 that is added once and not per unit.
    EXPECT_EQ(note.rows[1].totprijs, 27.5_d) << "the transport that the invoice of the note bills";
}

TEST_F(NotePrintTest, UnderFiscalRepresentationAllIsOneGroupAtItsRateWithoutCashDiscount)
{
    // The header sets a cash discount of 2 % as well, to show that the fiscal rate leaves it at 0.
    note({{"hl_fisk", true}, {"hl_fiskbtw", 12}, {"hl_kkon", 2}});
    line("000020", {{"dl_aant", 1}, {"dl_vkp", 100}, {"dl_btw", "3"}});
    line("000040", {{"dl_aant", 1}, {"dl_vkp", 50}, {"dl_btw", "1"}});
    const PrintedNote note = printed();
    ASSERT_EQ(note.vat.groups.size(), 1);
    // The codes 3 and 1 of the lines give way to code B: 12 % of 100 + 50 is 18.
    EXPECT_EQ(std::tie(note.vat.groups[0].code, note.vat.groups[0].rateText, note.vat.groups[0].vat,
                       note.vat.groups[0].cashDiscount),
              std::tuple("B", "12.00 %", 18, 0));
}

TEST_F(NotePrintTest, ComponentsAndBackOrdersFollowTheirLine)
{
    section("000020", "STANDAARD RUBRIEK");
    // Together with a line's order number in dl_bonnr, the value 2 brings the back orders on the
    // note. The value 3, further down, leaves them out for this customer.
    sysvar.levbon_backorders = 2;
    addRow("f_arpx", {{"ar_grc", "BOU"}, {"ar_cod", "KIT"}, {"ar_link", "K1"}, {"ar_gew", 2}});
    // The component hangs on the article through the link K1, not through the article's own code.
    addRow("f_sarpx", {{"sar_cod", "K1"}, {"sar_lnr", "000001"}, {"sar_art", "SCHROEF"}, {"sar_omn", "Schroef"}});
    line("000020",
         {{"dl_grc", "BOU"}, {"dl_art", "KIT"}, {"dl_aant", 3}, {"dl_afddet", true}, {"dl_bonnr", "00000007"}});
    line("000040", {{"dl_oms", "Zonder order"}, {"dl_aant", 1}});
    // Stands in for the lookup of open order lines: only order 00000007 has something left to
    // deliver.
    const auto open = [](const QString& order) {
        return order == "00000007" ? QList<OpenOrderLine>{{.art = "PLAAT", .oms = "Plaat", .aant = 4}}
                                   : QList<OpenOrderLine>();
    };
    const PrintedNote note = printed({.afdArt = 2, .afdPr = true}, open);
    QStringList order;
    for (const NoteRow& row : note.rows)
        order << row.det + (row.bo ? " bo " : row.klein ? " klein " : " ") + row.doms;
    // The back orders are a blank row, a heading and one row per open line, and they come before
    // the components. A component's det is that of its line followed by its own number. The second
    // line has neither group nor article, which leaves just the blank between them.
    EXPECT_EQ(order, (QStringList{"000020 BOU KIT", "000020 bo ", "000020 bo BackOrders", "000020 bo  PLAAT",
                                  "000020000001 klein  SCHROEF", "000040  "}));
    // Quantity 3 times the article's weight of 2.
    EXPECT_EQ(note.rows[0].gewicht, 6);
    EXPECT_FALSE(note.rows[3].afdpr) << "back orders carry no price";

    sysvar.levbon_backorders = 3;
    // Left are the two lines and the one component.
    EXPECT_EQ(printed({}, open).rows.size(), 3) << "the customer does not ask for them";
    sysvar.levbon_backorders = 0;
}

TEST_F(NotePrintTest, TheOlderPrintKeepsEachLineUnderItsSectionWithItsContribution)
{
    note({{"hl_levad", "000009"}});
    section("000020", "EERSTE");
    section("000040", "TWEEDE", false);
    // The first line sits in the second section and the second line in the first, so the print has
    // to order by section and not by det.
    line("000020", {{"dl_rub", "000040"}, {"dl_aant", 2}, {"dl_vkp", 10}, {"dl_recupel", 0.25_d}, {"dl_btw", "3"}});
    line("000040", {{"dl_aant", 1}, {"dl_vkp", 5}, {"dl_btw", "3"}, {"dl_backorder", 3}});

    EXPECT_EQ(printed().refusal, "Ongeldig leveringsadres");

    const PrintedNote note = printed({.afdPr = true, .older = true});
    ASSERT_TRUE(note.refusal.isEmpty()) << "the older print goes on without the address";
    ASSERT_EQ(note.rows.size(), 3);
    EXPECT_EQ(std::tie(note.rows[0].roms, note.rows[0].backorder), std::tuple("EERSTE", 3));
    EXPECT_EQ(std::tie(note.rows[1].roms, note.rows[1].afdpr), std::tuple("TWEEDE", false));
    // The contribution is a row of its own after its line: 2 x 0.25 = 0.50.
    EXPECT_EQ(std::tie(note.rows[2].prijs, note.rows[2].totprijs), std::tuple(0.25_d, 0.5_d));
    // 20 and 5 for the lines plus 0.50 of contribution, all under code 3.
    EXPECT_EQ(note.vat.groups.value(0).amount, 25.5_d);
}

TEST_P(NotePrintOnBothEnginesTest,
       ALongNotePrintsEachLineOnceUnderItsSectionWithTheBackOrdersUnderTheLastLineOfEachOrder)
{
    section("000020", "EERSTE");
    section("000040", "TWEEDE");
    sysvar.levbon_backorders = 2;
    addRow("f_arpx", {{"ar_grc", "BOU"}, {"ar_cod", "ZAND"}, {"ar_gew", 2}});
    for (int at = 1; at <= 300; ++at) {
        const char* order = at <= 130 ? "A" : at <= 200 ? "B" : "";
        line(NullLead(at * 20, 6), {{"dl_rub", at <= 150 ? "000020" : "000040"},
                                    {"dl_grc", "BOU"},
                                    {"dl_art", "ZAND"},
                                    {"dl_aant", at},
                                    {"dl_bonnr", order}});
    }
    const auto open = [](const QString& order) { return QList<OpenOrderLine>{{.art = "REST" + order, .aant = 1}}; };

    const PrintedNote note = printed({.afdPr = true}, open);
    // 300 lines and two orders with three rows each: a blank, a heading and the open article.
    ASSERT_EQ(note.rows.size(), 306);
    QStringList lines, backOrders;
    for (const NoteRow& row : note.rows)
        (row.bo ? backOrders : lines) << row.det + " " + row.art;
    EXPECT_EQ(lines.size(), 300);
    EXPECT_EQ(lines.value(299), NullLead(6000, 6) + " ZAND");
    // 130 x 20 = 2600 and 200 x 20 = 4000, the last lines of A and B.
    EXPECT_EQ(backOrders, (QStringList{"002600 ", "002600 ", "002600 RESTA", "004000 ", "004000 ", "004000 RESTB"}));
    // Quantity 300 times the article's weight of 2.
    EXPECT_EQ(note.rows.back().gewicht, 600);

    const PrintedNote older = printed({.afdPr = true, .older = true}, open);
    ASSERT_EQ(older.rows.size(), 300) << "no back orders";
    EXPECT_EQ(std::tie(older.rows[149].det, older.rows[149].roms), std::tuple(NullLead(3000, 6), "EERSTE"));
    EXPECT_EQ(std::tie(older.rows[150].det, older.rows[150].roms), std::tuple(NullLead(3020, 6), "TWEEDE"));
    EXPECT_EQ(older.rows[299].gewicht, 0) << "without the veterinary levy";
    sysvar.levbon_backorders = 0;
}

TEST_F(NotePrintTest, MoreThanFiveVatCodesAreRefused)
{
    lists::tbtw = {{"0 %", "0"}, {"6 %", "1"}, {"12 %", "2"}, {"21 %", "3"}, {"E", "E"}, {"N", "N"}};
    int det = 20;
    // Six codes, one above the limit. The number goes up before it is used, so the lines run from
    // 000040 to 000140.
    for (const char* code : {"0", "1", "2", "3", "E", "N"})
        line(NullLead(det += 20, 6), {{"dl_aant", 1}, {"dl_vkp", 1}, {"dl_btw", code}});
    EXPECT_EQ(printed().refusal, "Meer dan vijf BTW-codes: het document kan niet worden afgedrukt");
}

} // namespace
} // namespace quendral

/*
 * Checks the arithmetic behind printed documents and range totals: line amounts, VAT groups,
 * discounts, postage, the minimum charge and the second currency. Most tests build a
 * `DocumentSource` in memory, pass it with `PrintRules` to `printedInvoice` and compare the
 * resulting groups, rows and totals. Amounts are chosen so that rounding at another step gives
 * another result, which makes the order of calculation part of what is tested.
 */
#include "invoicing/rules/money.h"
#include "invoicing/rules/printed_invoice.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

// Rates are indexed by VAT code, while the list pairs a text with its code. Code 2 is left out of
// the list on purpose, so that position and code differ.
struct MoneyTest : DossierTest {
    MoneyTest()
    {
        ms_btwN[1] = 6;
        ms_btwN[3] = 21;
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}, {"IC Dienst", "B"}, {"Leeggoed", "L"}};
    }
};

// 3 at 3.33 is 9.99, and less 10 % that is 8.991, so 8.99. Rounding the net price first would give
// 3 times 3.00, or 9.00.
TEST_F(MoneyTest, ThePrintRoundsTheDiscountedAmountNotTheNetPrice)
{
    const LineAmounts line{.quantity = 3, .price = 3.33_d, .discount = 10};
    EXPECT_EQ(printLineAmount(line, 2, 2), 8.99_d) << "not 3 at 3.00";
    EXPECT_EQ(rangeLineAmount(line), 8.99_d);

    // Transport is an amount for the whole line, so it remains when the quantity is 0.
    const LineAmounts transportOnly{.quantity = 0, .price = 12, .transport = 50};
    EXPECT_EQ(printLineAmount(transportOnly, 2, 2), 50);
    EXPECT_EQ(printLineAmount({.quantity = 10, .price = 10, .discount = 10, .transport = 50}, 2, 2), 140)
        << "the discount is on the goods alone";
    // Goods and transport are rounded separately: 20.8 becomes 21 and 0.6 becomes 1. Rounding
    // their sum of 21.4 would give 21.
    EXPECT_EQ(printLineAmount({.quantity = 2, .price = 10.4_d, .transport = 0.6_d}, 2, 0), 22) << "francs";
}

TEST_F(MoneyTest, RangeTotalsTakeTheRateOfTheCodeAndTheGlobalDiscount)
{
    // In range totals the line discount also covers the transport: 30 and 5 less 10 % is 31.50,
    // and with 6 % VAT 33.39. The printed line discounts the goods alone.
    const LineAmounts line{.quantity = 3, .price = 10, .discount = 10, .transport = 5};
    const RangeTotals totals = rangeTotalsOf({{line, "1"}}, 0);
    EXPECT_EQ(totals.excluding, 31.50_d);
    EXPECT_EQ(totals.including, 33.39_d);

    // Code 3 is the third rate although code 2 has none: it is looked up by its code.
    const RangeTotals third =
        rangeTotalsOf({{{.quantity = 1, .price = 100}, "3"}, {{.quantity = 1, .price = 50}, "Z"}}, 10);
    EXPECT_EQ(third.excluding, 135);
    EXPECT_EQ(third.including, 153.90_d);
}

// The arguments are the amount, the minimum and the fixed cost. Below the minimum a fixed cost is
// charged as it stands, and without one the difference is. An amount equal to the minimum adds
// nothing, and neither does a minimum of 0.
TEST_F(MoneyTest, TheMinimumChargeTopsUpOrAddsTheFixedCost)
{
    EXPECT_EQ(minimumCharge(20, 50, 0), 30);
    EXPECT_EQ(minimumCharge(20, 50, 7.5_d), 7.5_d);
    EXPECT_EQ(minimumCharge(50, 50, 0), std::nullopt);
    EXPECT_EQ(minimumCharge(0, 0, 7.5_d), std::nullopt);
}

// Lets the tests write documents and rules as braced initialisers, with default rules where these
// do not matter.
PrintedInvoice printed(DocumentSource document, PrintRules rules = {})
{
    return printedInvoice(document, rules);
}

// The quantity is 1, so the price is also the line's amount.
SourceLine lineOf(const QString& det, Decimal amount, const QString& code)
{
    return {.det = det, .oms = "Zand", .aant = 1, .vkp = amount, .btw = code};
}

TEST_F(MoneyTest, TheDocumentsCurrencyDecidesTheDecimalsOfItsAmountsAndTotal)
{
    ms_muntafk = "EUR";
    // 3 and 1 differ from each other and from the 2 of other currencies, so a mix-up of the
    // settings would show.
    ms_prtdechoofd = 3;
    ms_prtdectot = 1;
    addRow("mntpx", {{"mt_cod", "000001"}, {"mt_munt", "EUR"}});
    addRow("mntpx", {{"mt_cod", "000002"}, {"mt_munt", "BEF"}});
    addRow("mntpx", {{"mt_cod", "000003"}, {"mt_munt", "USD"}});
    // The standard currency, francs, another currency and one that is not there.
    const struct {
        const char* currency;
        int amounts, total;
    } cases[] = {{"000001", 3, 1}, {"000002", 0, 0}, {"000003", 2, 2}, {"000009", 2, 2}};
    for (const auto& [currency, amounts, total] : cases) {
        const PrintRules rules = printRulesFor(currency, "N");
        EXPECT_EQ(std::pair(rules.documentDecimals, rules.totalDecimals), std::pair(amounts, total)) << currency;
    }
    ms_muntafk = "";
    EXPECT_EQ(printRulesFor("000003", "N").documentDecimals, 3)
        << "without a standard abbreviation, any currency is it";
}

// Code 3 comes first because its line does, not by order of code. VAT is 42.00 on 200 and 6.60 on
// 110, and 310 plus 48.60 makes 358.60 to pay.
TEST_F(MoneyTest, VatGroupsAreOpenedInTheOrderOfTheLines)
{
    DocumentSource document{
        .port = 10, .lines = {lineOf("000020", 200, "3"), lineOf("000040", 0, "1"), lineOf("000060", 100, "1")}};
    const PrintedInvoice invoice = printed(document, {.postageVatCode = "1", .postageText = "Port"});
    ASSERT_EQ(invoice.groups.size(), 2);
    EXPECT_EQ(invoice.groups[0].code, "3");
    EXPECT_EQ(std::tie(invoice.groups[1].code, invoice.groups[1].amount, invoice.groups[1].vat),
              std::tuple("1", 110, 6.60_d))
        << "the postage goes to its code's group";
    EXPECT_EQ(invoice.totals.vat, 48.60_d);
    EXPECT_EQ(invoice.rows.back().doms, "Port");
    EXPECT_EQ(invoice.payable, 358.60_d);
}

// No line has code 1, so the postage adds a group after those of the lines, with 6 % on 10.
TEST_F(MoneyTest, PostageOfAnotherCodeOpensItsOwnGroup)
{
    const PrintedInvoice invoice =
        printed({.port = 10, .lines = {lineOf("000020", 100, "3")}}, {.postageVatCode = "1"});
    ASSERT_EQ(invoice.groups.size(), 2);
    EXPECT_EQ(std::tie(invoice.groups[1].code, invoice.groups[1].amount, invoice.groups[1].vat),
              std::tuple("1", 10, 0.60_d));
    EXPECT_EQ(invoice.totals.amount, 110);
}

// Code L keeps its full 100 and the discount is 10 % of 200 alone. It is printed as a last row
// with a negative amount, so that the rows add up to the 280 of the groups.
TEST_F(MoneyTest, TheGlobalDiscountPassesOverPackaging)
{
    const PrintedInvoice invoice =
        printed({.glkort = 10, .lines = {lineOf("000020", 100, "L"), lineOf("000040", 200, "3")}});
    EXPECT_EQ(invoice.groups[0].amount, 100);
    EXPECT_EQ(std::tie(invoice.groups[1].amount, invoice.groups[1].vat), std::tuple(180, 37.80_d));
    EXPECT_EQ(invoice.globalDiscount, 20);
    EXPECT_EQ(invoice.rows.back().rnr, "888888");
    EXPECT_EQ(invoice.rows.back().totprijs, -20);
    EXPECT_EQ(invoice.rows.back().doms, "Globale documentkorting, 10.00 %");
}

// The invoice, the delivery note and the order print their global discount's row with this text.
TEST(GlobalDiscountText, SaysTheRateInTheDocumentsLanguageAndElseInDutch)
{
    const std::pair<QString, QString> cases[] = {{"F", "Réduction globale, 12.50 %"},
                                                 {"E", "Global Discount, 12.50 %"},
                                                 {"N", "Globale documentkorting, 12.50 %"},
                                                 {"", "Globale documentkorting, 12.50 %"}};
    for (const auto& [language, text] : cases)
        EXPECT_EQ(globalDiscountText(language, 12.5_d), text) << language.toStdString();
    // The rate is padded to five characters, hence the two spaces before 5.00.
    EXPECT_EQ(globalDiscountText("N", 5), "Globale documentkorting,  5.00 %");
}

// With prices excluding VAT, 2 % comes off 100 and VAT is 21 % of 98. With prices including VAT
// the base and VAT are the same, but the cash discount is 2 % of 121, or 2.42: 98 and 20.58 make
// 118.58, which is 121 less 2.42.
TEST_F(MoneyTest, TheCashDiscountComesOffTheBaseWhenVatIsOnWhatIsPaid)
{
    const DocumentSource excluding{.kkon = 2, .lines = {lineOf("000020", 100, "3")}};
    // The group is copied, because the invoice it belongs to is gone at the end of the statement.
    const VatGroup group = printed(excluding, {.vatAfterCashDiscount = true}).groups[0];
    EXPECT_EQ(std::tie(group.base, group.vat, group.cashDiscount), std::tuple(98, 20.58_d, 2));

    const DocumentSource including{.kkon = 2, .lines = {lineOf("000020", 121, "3")}};
    const VatGroup inclusive = printed(including, {.pricesIncludeVat = true, .vatAfterCashDiscount = true}).groups[0];
    EXPECT_EQ(std::tie(inclusive.base, inclusive.vat, inclusive.cashDiscount), std::tuple(98, 20.58_d, 2.42_d));
}

// The document's own rate replaces those of the lines: 6 % of 100 and 50 together is 9. The 2 %
// cash discount is set to show that it is ignored.
TEST_F(MoneyTest, FiscalRepresentationIsOneGroupWithoutCashDiscount)
{
    const DocumentSource document{
        .kkon = 2, .fisk = true, .fiskbtw = 6, .lines = {lineOf("000020", 100, "B"), lineOf("000040", 50, "3")}};
    const PrintedInvoice invoice = printed(document);
    ASSERT_EQ(invoice.groups.size(), 1);
    EXPECT_EQ(std::tie(invoice.groups[0].code, invoice.groups[0].rateText, invoice.groups[0].vat,
                       invoice.groups[0].cashDiscount),
              std::tuple("B", " 6.00 %", 9, 0));
}

TEST_F(MoneyTest, TheSecondCurrencyHasTheSameGroupsOfItsOwnLineAmounts)
{
    PrintRules rules{.postageVatCode = "1"};
    // Converts prices, not finished amounts. Lines keep two decimals here and document amounts
    // none, so the discount and the VAT are rounded to whole units.
    rules.second = PrintRules::SecondCurrency{
        .convert = [](Decimal price) { return price * 40.3399_d; }, .lineDecimals = 2, .documentDecimals = 0};
    const PrintedInvoice invoice =
        printed({.glkort = 10, .port = 10, .lines = {lineOf("000020", 10.10_d, "3"), lineOf("000040", 5, "1")}}, rules);
    ASSERT_EQ(invoice.secondGroups.size(), 2);
    // 10.10 is 407.43, less 10 % (41) is 366, with 77 VAT; no postage in the second currency.
    EXPECT_EQ(std::tie(invoice.secondGroups[0].code, invoice.secondGroups[0].amount, invoice.secondGroups[0].vat),
              std::tuple("3", 366, 77));
    // 5 becomes 201.70, and less a discount of 20 that is 182. The two discounts of 41 and 20 make
    // the 61 below.
    EXPECT_EQ(invoice.secondGroups[1].amount, 182);
    EXPECT_EQ(invoice.secondGlobalDiscount, 61);
    // 5 less 10 % is 4.50, and the postage of 10 is added without discount.
    EXPECT_EQ(invoice.groups[1].amount, 14.50_d) << "the document's own group has the postage";
}

TEST_F(MoneyTest, AnyNumberOfGroups)
{
    for (int code = 1; code <= 9; ++code)
        ms_btwN[code] = code;
    // The fixture's entries would otherwise stand beside new ones with the same codes.
    lists::tbtw.clear();
    DocumentSource document;
    // Each code has its own number as rate on an amount of 100, so the VAT is 1 to 9 added up, or
    // 45.
    for (int code = 1; code <= 9; ++code) {
        lists::tbtw << Code{QString::number(code) + ".00 %", QString::number(code)};
        document.lines << lineOf(QString::number(code * 20).rightJustified(6, '0'), 100, QString::number(code));
    }
    const PrintedInvoice invoice = printed(document);
    EXPECT_EQ(invoice.groups.size(), 9);
    EXPECT_EQ(invoice.totals.vat, 45);
}

} // namespace
} // namespace quendral

namespace quendral {
namespace {

// Goes through the database, as weight and recommended price are looked up by the article's group
// and code when the source is built.
TEST_F(MoneyTest, ThePrintedLineCarriesTheArticlesRecommendedPriceAndLeviedWeight)
{
    addRow("f_arpx", {{"ar_grc", "VEE"}, {"ar_cod", "VOER"}, {"ar_gew", 25}, {"ar_richtprijs", 12.3456_d}});
    addRow("f_hfpx", {{"hf_doc", "F"}, {"hf_nr", "00000001"}});
    for (const auto& [det, art, unit, vat] : {std::tuple("000020", "VOER", "ZAK", "3"),
                                              {"000040", "VOER", "KG", "3"},
                                              {"000060", "ONBEKEND", "ZAK", "3"},
                                              {"000080", "VOER", "ZAK", "E"}})
        addRow("f_dfpx", {{"df_doc", "F"},
                          {"df_nr", "00000001"},
                          {"df_det", det},
                          {"df_grc", "VEE"},
                          {"df_art", art},
                          {"df_aant", 4},
                          {"df_vke", unit},
                          {"df_btw", vat}});
    const DocumentSource document = documentSource(*find(F_hfpx::code, "F", "00000001"));
    // The price is rounded to the two line decimals, so 12.3456 becomes 12.35 and shows as
    // 12.3500.
    const PrintedInvoice invoice = printed(document, {.lineDecimals = 2, .veterinaryLevy = true, .weightUnit = "KG"});
    QStringList rows;
    for (const PrintRow& row : invoice.rows.mid(0, 4))
        rows << row.gewicht.toString(3) + "|" + row.winkel.toString(4);
    // Four bags of 25 weigh 100, while a quantity in the weight unit is the weight itself. An
    // unknown article gives zero for both. With VAT code E there is no levied weight, but the
    // price stays.
    EXPECT_EQ(rows, (QStringList{"100.000|12.3500", "4.000|12.3500", "0.000|0.0000", "0.000|12.3500"}));
}

} // namespace
} // namespace quendral

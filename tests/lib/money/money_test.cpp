/*
 * Checks the money functions: currency conversion, VAT, price rounding, due dates, accounting
 * periods and amounts in words. The MoneyTest constructor sets the standard currencies and stores
 * exchange rates; a test then adds its own rows or changes globals such as ms_btwN, sysvar and
 * appl before it calls a function that reads them. The expected values are worked out by hand, so
 * a change in rounding, in the choice of a rate or in an error text shows up here. AmountInWords
 * needs no dossier and runs without the fixture.
 */
#include "lib/appl/appl.h"
#include "lib/dates/periods.h"
#include "lib/money/amount_in_words.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/money/vat.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "schema/bwpx.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/mntpx.h"
#include "schema/pepx.h"
#include "schema/prijsafrondingen.h"
#include "schema/rkpx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

struct MoneyTest : DossierTest {
    MoneyTest()
    {
        ms_munt = ms_muntafk = "EUR";
        ms_munt2 = ms_muntafk2 = "BEF";
        addRate("BEF", Date(2002, 1, 1), 40.3399_d, 1);
        addRate("USD", Date(2025, 6, 1), 1.2_d, 30);
        addRate("USD", Date(2025, 3, 1), 1.1_d, 36);
        // A second row for the same currency and day. On 15 April 110 USD must give 110 / 1.1 =
        // 100 EUR, so the row stored first is the one that counts and this 9 must not be used.
        addRate("USD", Date(2025, 3, 1), 9, 9);
    }

    static void addRate(const QString& currency, Date from, Decimal perEuro, Decimal inFrancs)
    {
        Koersen rate;
        rate.ks_munt = currency;
        rate.ks_dat = from;
        rate.ks_coef2 = perEuro;
        rate.ks_coef = inFrancs;
        insert(rate);
    }

    static void addCurrency(const QString& code, Decimal perEuro)
    {
        Mntpx currency;
        currency.mt_cod = currency.mt_munt = code;
        currency.mt_euro = perEuro;
        insert(currency);
    }
};

TEST_F(MoneyTest, ConvertsAtTheRateOfTheDay)
{
    EXPECT_EQ(PrMunt(Date(2025, 4, 15), "USD", 110, Exchange::ToStandard), 100);
    EXPECT_EQ(PrMunt(Date(2025, 6, 1), "USD", 100), 120);
    // A date before the first stored rate takes the earliest one, 1.1 of 1 March.
    EXPECT_EQ(PrMuntCoef(Date(2025, 1, 1), "USD"), 1.1_d);
    // A currency without any rate has coefficient 1, yet converting an amount in it gives 0. An
    // empty currency leaves the amount as it is.
    EXPECT_EQ(PrMuntCoef({}, "CHF"), 1);
    EXPECT_EQ(PrMunt({}, "CHF", 250), 0);
    EXPECT_EQ(PrMunt({}, "", 250), 250);
    // Goes through the euro: 120 / 1.2 = 100 EUR, times 40.3399 is 4033.99 BEF. The text of the
    // next check shows the same amount in whole francs, 4.034.
    EXPECT_EQ(pc("USD", "BEF", 120), 4033.99_d);
    EXPECT_EQ(BerekMunt2("EUR", 100), "(= 4.034 BEF )");
    EXPECT_EQ(BerekMunt2("USD", 1500), "(= 1.250,00 EUR )");

    // With eurodos off the franc coefficient is used instead of the euro one: 2 x 30 = 60. The
    // empty date takes the newest rate, 30 of June and not 36 of March.
    sysvar.eurodos = false;
    EXPECT_EQ(PrMunt({}, "USD", 2, Exchange::ToStandard), 60);
}

TEST_F(MoneyTest, AnInvalidStandardCurrencyIsAnError)
{
    const auto failsWith = [](const char* text) { return testing::ThrowsMessage<Error>(text); };
    const auto convert = [] { PrMunt({}, "USD", 1); };
    ms_muntafk = ms_muntbh = "GBP";
    EXPECT_THAT(convert, failsWith("Ongeldige standaardmunt facturatie"));
    // From here the bookkeeping currency ms_muntbh is checked instead of the invoicing one. GBP is
    // first unknown, as it has no Mntpx row, and still refused once it has one.
    appl.boek = true;
    EXPECT_THAT(convert, failsWith("Onbekende standaardmunt boekhouding"));
    addCurrency("GBP", 1);
    EXPECT_THAT(convert, failsWith("Ongeldige standaardmunt boekhouding"));
}

TEST_F(MoneyTest, ConvertsThroughTheEuro)
{
    addCurrency("BEF", 40.3399_d);
    addCurrency("USD", 0);
    EXPECT_EQ(Euro("BEF", 100), 2.4789_d);
    EXPECT_EQ(Euro("BEF", 100, true), 4033.99_d);
    // Equal currencies skip the rate, which is 0 for USD here, but the amount is still rounded to
    // four decimals.
    EXPECT_EQ(PCMnt2Mnt("USD", "USD", 12.345678_d), 12.3457_d);
    EXPECT_FALSE(Afdruk2Prijs("BEF") || Afdruk2Prijs("USD"));
    EXPECT_EQ(Euro("USD", 100), 0);
    // The list holds a single message, so neither PCMnt2Mnt nor Afdruk2Prijs complained about the
    // zero rate before Euro did.
    EXPECT_EQ(user.messages, QStringList{"opgelet : eurokoers niet ingevuld bij munt USD"});
}

TEST_F(MoneyTest, VatRatesGoByCodeAlsoWhenALowerCodeIsUnused)
{
    ms_btwN[1] = 0;
    ms_btwN[3] = 21;
    EXPECT_EQ(ExclBTW(121, "3"), 100);
    EXPECT_EQ(ExclBTW(121, ""), 121);
    EXPECT_EQ(ExclBTW(121, "E"), 0);

    // Document F1 has 1000 at 21 %, which is 210 VAT, and 200 under code E. The last value, 10, is
    // taken off the total: 1000 + 210 + 200 - 10 = 1400. The line of F2 must not count.
    const QList<VatLine> lines{{"F1", "3", 1000, 0}, {"F2", "3", 5, 0}, {"F1", "E", 200, 10}};
    EXPECT_EQ(DocumentTot(lines, "F1", VatFigure::TotalVat), 210);
    EXPECT_EQ(DocumentTot(lines, "F1", VatFigure::TotalWithVat), 1400);
    EXPECT_EQ(DocumentTot(lines, "F1", VatFigure::RateText), "21.00 %");
    EXPECT_EQ(DocumentTot(lines, "F1", VatFigure::RateText, 2), "E");
    EXPECT_EQ(DocumentTot(lines, "F1", VatFigure::Amount, 3), 0);
}

TEST_F(MoneyTest, AnAccountsOwnVatCategoryComesBeforeItsNumber)
{
    Rkpx account;
    account.rk_cod = "600001";
    account.rk_btwinfo = "D";
    insert(account);
    // One letter per account, in the order of the list. The test stores a category for 600001
    // alone, so its D differs from the H that its neighbour 600000 gets from its number.
    QString categories;
    for (const char* number : {"600001", "600000", "270000", "610000", "700000"})
        categories += Bepaal_Btw_Info_Aankoop(number);
    EXPECT_EQ(categories, "DHIDB");
}

TEST_F(MoneyTest, FillsTheRoundingsOnFirstUse)
{
    // The first call fills the table with a hundred rows without a message. Later 0.991 matches no
    // row, which gives 0 and the one error.
    EXPECT_EQ(prijsbepaling(0.5_d), 0);
    EXPECT_EQ(Cursor<Prijsafrondingen>().count(), 100);
    auto row = find(Prijsafrondingen::code, 0.99_d);
    row->afronding = 0.95_d;
    update(*row);
    EXPECT_EQ(prijsbepaling(0.99_d), 0.95_d);
    EXPECT_EQ(prijsbepaling(0.991_d), 0);
    EXPECT_EQ(user.kinds, QList{MessageKind::Error});
}

TEST_F(MoneyTest, LaterCopiesOfADeliveryNoteMayShowPrices)
{
    Klpx kl;
    kl.kl_cod = "000001";
    kl.kl_vznpr = "G";
    insert(kl);
    EXPECT_FALSE(Levbon_Print_Prijzen("000001", 2));
    sysvar.levbon_copie2_prijzen = true;
    EXPECT_FALSE(Levbon_Print_Prijzen("000001", 1));
    EXPECT_TRUE(Levbon_Print_Prijzen("000001", 2));
}

TEST_F(MoneyTest, InvoicesFallDueOnRealMonthEnds)
{
    // Period, days, fixed day and due date. With E, 30 days from the end of January is the end of
    // February and 360 days is twelve months, but 45 is counted in days from 31 January: 16 March.
    // A date that already falls on the fixed day moves on: 15 January plus 10 is the 25th, so it
    // becomes 25 February. Day 31 is cut to 29 in February.
    const std::tuple<const char*, int, int, Date> cases[] = {
        {"N", 30, 0, {2024, 2, 14}},  {"E", 0, 0, {2024, 1, 31}},   {"E", 30, 0, {2024, 2, 29}},
        {"E", 45, 0, {2024, 3, 16}},  {"E", 360, 0, {2025, 1, 31}}, {"N", 0, 25, {2024, 1, 25}},
        {"N", 10, 25, {2024, 2, 25}}, {"N", 20, 31, {2024, 2, 29}},
    };
    const Date invoiced(2024, 1, 15);
    Bwpx term;
    term.bw_cod = "T";
    for (const auto& [period, days, fixedDay, due] : cases) {
        term.bw_periode = period;
        term.bw_dagen = days;
        term.bw_rvn1 = fixedDay;
        save(term);
        EXPECT_EQ(VVDAT("T", invoiced), due) << period << days << ' ' << fixedDay;
    }
    EXPECT_EQ(VVDAT("?", invoiced), invoiced);
    // Without an invoice date the result is today, although the term last saved has 20 days and a
    // fixed day.
    EXPECT_EQ(VVDAT("T", {}), today());
}

TEST_F(MoneyTest, FindsAnAccountingPeriod)
{
    Pepx period;
    period.pe_jaar = "2024";
    // Stored with a leading blank, to be found by the number 3.
    period.pe_periode = " 3";
    period.pe_eda = Date(2024, 3, 31);
    insert(period);
    EXPECT_EQ(Get_Datum_Periode(2024, 3, PeriodDay::Last), period.pe_eda);
    EXPECT_EQ(Get_Datum_Periode(2024, 4, PeriodDay::Last), Date());
}

TEST(AmountInWords, WritesFrenchAndDutch)
{
    // Covers the sign, which is dropped, the French plural S, which QUATRE-VINGT loses before
    // MILLE, and rounding to cents: 12.999 becomes 13. The blanks are part of the expected text,
    // also the double one after EENMILJOEN.
    const std::tuple<Decimal, const char*, const char*> cases[] = {
        {0, " FR.", " FR."},
        {-71, "SEPTANTE ET UN FR.", "EENENZEVENTIG FR."},
        {81, "QUATRE-VINGT-UN FR.", "EENENTACHTIG FR."},
        {101, "CENT UN FR.", "HONDERD EN EEN FR."},
        {180, "CENT QUATRE-VINGTS FR.", "HONDERD TACHTIG FR."},
        {200, "DEUX CENTS FR.", "TWEEHONDERD FR."},
        {1001, "MILLE UN FR.", "DUIZEND EN EEN FR."},
        {21'000, "VINGT ET UN MILLE FR.", "EENENTWINTIG DUIZEND FR."},
        {80'000, "QUATRE-VINGT MILLE FR.", "TACHTIGDUIZEND FR."},
        {1'000'001, "UN MILLION UN FR.", "EENMILJOEN  EEN FR."},
        {10'000'000, "DIX MILLIONS FR.", "TIEN MILJOEN FR."},
        {20'020'000, "VINGT MILLIONS VINGT MILLE FR.", "TWINTIGMILJOEN TWINTIGDUIZEND FR."},
        {0.05_d, " FR. ZERO CINQ CENT", " FR. NUL VIJF CENT"},
        {12.999_d, "TREIZE FR.", "DERTIEN FR."},
        {1234.56_d, "MILLE DEUX CENT TRENTE-QUATRE FR. CINQUANTE-SIX CENT",
         "DUIZEND TWEEHONDERD VIERENDERTIG FR. ZESENVIJFTIG CENT"},
    };
    for (const auto& [amount, french, dutch] : cases) {
        EXPECT_EQ(mand(amount, "E"), french);
        EXPECT_EQ(mand(amount, "nl"), dutch);
    }
    EXPECT_EQ(Letters(12.35_d, "F"), "DOUZE  TRENTE-CINQ CENT");
    // Rounded to cents this becomes 1,000,000,000, and mand throws.
    EXPECT_THROW(mand(999999999.999_d, "N"), Error);
}

} // namespace
} // namespace quendral

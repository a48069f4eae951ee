/*
 * Checks what is known about a customer's money: turnover and open amounts from the journal, who
 * may post into a journal, the log, and the prices and discounts that apply to a sale. The
 * accounts part depends on the last book year in ms_lbj and on period rows that mark a year as
 * kept in euro. The price part goes through the possible sources in order of rank, and recording a
 * sale uses the same rules to see whether anything has changed. Since several answers depend on
 * the day, the clock is fixed where needed.
 */
#include "lib/appl/appl.h"
#include "lib/customers/customer_accounts.h"
#include "lib/customers/customer_log.h"
#include "lib/customers/customer_prices.h"
#include "lib/customers/interests.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "schema/artikel_promoties_detail.h"
#include "schema/artikel_promoties_header.h"
#include "schema/cheque.h"
#include "schema/f_arpx.h"
#include "schema/f_fhhpx.h"
#include "schema/f_grpx.h"
#include "schema/f_klkor.h"
#include "schema/f_oprpx.h"
#include "schema/hipx.h"
#include "schema/klant_log.h"
#include "schema/klpx.h"
#include "schema/lppx.h"
#include "schema/pepx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

using namespace std::chrono_literals;

TEST(InterestsTest, AreMatchedInEachModeOnlyWithinTheRecordsOwnFlags)
{
    // Mode 1 wants at least one selected place set, mode 2 all of them, mode 3 none, and mode 4
    // the same flags. With nothing selected, mode 1 fails while 2 and 3 pass; an unknown mode such
    // as 7 passes nothing.
    const std::tuple<const char*, const char*, int, bool> cases[] = {
        {"0101", "0100", 1, true},  {"0101", "0010", 1, false}, {"", "0100", 1, false},     {"0101", "0101", 2, true},
        {"0100", "0101", 2, false}, {"01", "0101", 2, true}, // shorter: later places ignored
        {"", "0101", 2, true},      {"1010", "0101", 3, true},  {"1110", "0101", 3, false}, {"0 1", "001", 4, true},
        {"011", "001", 4, false},   {"", "", 4, true}, // a blank is a 0
        {"0000", "0000", 1, false}, {"1111", "0000", 2, true},  {"1111", "0000", 3, true},  {"0101", "0100", 7, false},
    };
    for (const auto& [flags, selection, mode, passes] : cases)
        EXPECT_EQ(intresseSelect(flags, selection, mode), passes) << flags << ' ' << selection << ' ' << mode;
}

struct CustomerAccountsTest : DossierTest {
    // The last book year, from which the test on old journal lines counts back.
    CustomerAccountsTest() { ms_lbj = "2024"; }

    static void line(int bookYear, const QString& customer, Date date, const QString& document, Decimal amount,
                     Date due = {}, const QString& settled = {})
    {
        Hipx hi;
        hi.hi_bkj = bookYear;
        hi.hi_cde = "K";
        hi.hi_drk = customer;
        hi.hi_typ = "V";
        hi.hi_dok = document;
        hi.hi_dat = date;
        hi.hi_vvd = due;
        // Both amount fields get the same value, so these tests do not tell which of the two is
        // read.
        hi.hi_zcf = hi.hi_bbf = amount;
        hi.hi_aaz = settled;
        insert(hi);
    }
    // Marks a book year as kept in euro. A year without such a row is taken to be in francs and
    // gets converted.
    static void keptInEuro(int bookYear)
    {
        Pepx period;
        period.pe_jaar = QString::number(bookYear);
        period.pe_periode = " 1";
        period.pe_euro = true;
        insert(period);
    }
};

TEST_F(CustomerAccountsTest, TurnoverOfAYearCountsInvoicesAndCreditNotesInEuro)
{
    keptInEuro(2024);
    line(2024, "000001", Date(2024, 3, 1), "F", 1000);
    line(2024, "000001", Date(2024, 4, 1), "K", -250);
    // Book year and date both have to fall in the year asked for, so this 70 counts nowhere here.
    line(2024, "000001", Date(2025, 1, 2), "F", 70);   // another calendar year
    line(2024, "000002", Date(2024, 3, 1), "F", 500);  // another customer
    line(2001, "000001", Date(2001, 5, 1), "F", 1000); // in francs: 24.79 euro
    EXPECT_EQ(Omzet_Per_Klant("000001", 2024), 750);
    EXPECT_EQ(Omzet_Per_Klant("000001", 2024, "F"), 1000);
    EXPECT_EQ(Omzet_Per_Klant("000001", 2024, "K"), -250);
    // 1000 francs / 40.3399 = 24.79, rounded to cents.
    EXPECT_EQ(Omzet_Per_Klant("000001", 2001), 24.79_d);
    EXPECT_EQ(Omzet_Per_Klant("000001", 2023), 0);
}

TEST_F(CustomerAccountsTest, TheHistoryTurnoverOfDepartmentFCountsCreditNotesAgainst)
{
    const auto document = [](const char* kind, const char* number, Date date, const char* department, Decimal total) {
        F_fhhpx fhh;
        fhh.fhh_doc = kind;
        fhh.fhh_nr = number;
        fhh.fhh_klt = "000001";
        fhh.fhh_dat = date;
        fhh.fhh_afdeling = department;
        fhh.fhh_totex = total;
        insert(fhh);
    };
    document("F", "00000001", Date(2024, 3, 1), "F", 1000);
    // The credit note is stored as a positive 250 here, unlike the negative journal line, so it
    // has to be subtracted: 1000 - 250 = 750.
    document("K", "00000001", Date(2024, 4, 1), "F", 250);
    document("F", "00000002", Date(2024, 5, 1), "G", 400); // another department
    document("F", "00000003", Date(2025, 1, 1), "F", 70);  // another year
    EXPECT_EQ(Omzet_Per_Klant_Tarnuva("000001", 2024), std::optional<Decimal>(750));
    // Nothing found is an empty result and not 0, so that callers can tell it from documents that
    // cancel out.
    EXPECT_EQ(Omzet_Per_Klant_Tarnuva("000001", 2023), std::nullopt) << "nothing posted";
    EXPECT_EQ(Omzet_Per_Klant_Tarnuva("000002", 2024), std::nullopt);
}

TEST_F(CustomerAccountsTest, AnOpenAmountIsNoneWhileTheChequesCoverAllButFourPercent)
{
    clock.setNow(DateTime(Date(2024, 6, 1)));
    line(2024, "000001", Date(2024, 3, 1), "F", 1000, Date(2024, 4, 1));
    line(2024, "000001", Date(2024, 3, 1), "F", 300, Date(2024, 4, 1), "1"); // settled
    Cheque cheque;
    cheque.ch_klt = "000001";
    // Leaves 1000 - 960 = 40, exactly 4 % of 1000, which still counts as nothing open. One less
    // leaves 41, and that is reported in full.
    cheque.ch_bedrag = 960;
    insert(cheque);
    EXPECT_EQ(Openstaand_Bedrag("K", "000001").open, 0);
    cheque.ch_bedrag = 959;
    update(cheque);
    const OpenAmount open = Openstaand_Bedrag("K", "000001");
    EXPECT_EQ(open.open, 41);
    // The overdue amount is the whole invoice; the cheque is not taken off it.
    EXPECT_EQ(open.overdue, 1000);
    EXPECT_TRUE(open.isOverdue);
    // The invoice fell due on 1 April and it is 1 June, 61 days later, which is less than 90.
    EXPECT_FALSE(Openstaand_Bedrag("K", "000001", 90).isOverdue); // within the days of grace
}

TEST_F(CustomerAccountsTest, AJournalLineOfTheLastSixBookYearsKeepsACustomer)
{
    line(2019, "000001", Date(2019, 1, 1), "F", 10);
    line(2018, "000002", Date(2018, 1, 1), "F", 10);
    // Six book years up to 2024 begin with 2019, so a line of 2018 no longer counts.
    EXPECT_TRUE(KlantInBoekhouding("000001"));
    EXPECT_FALSE(KlantInBoekhouding("000002"));
    // Without a last book year there is nothing to count back from, and the answer is no for a
    // customer who does have a line.
    ms_lbj = "";
    EXPECT_FALSE(KlantInBoekhouding("000001"));
}

TEST_F(CustomerAccountsTest, AJournalIsPostedIntoByOneUserAtATime)
{
    appl.user = "AB";
    // The claim lasts as long as its lock is held, so the caller has to keep the result until the
    // posting is done.
    JournalClaim first = Logging_Dagboek("VK1");
    EXPECT_TRUE(first.lock && first.refusal.isEmpty());
    appl.user = "CD";
    // The refusal names the user who holds the journal, not the one who asks.
    EXPECT_EQ(Logging_Dagboek("VK1").refusal, "Gebruiker AB  is aan het boeken");
    // Letting go of the lock is enough to free the journal for the next user.
    first.lock.reset();
    EXPECT_TRUE(Logging_Dagboek("VK1").lock);
}

TEST_F(CustomerAccountsTest, LogEntriesOfACustomerAreNumberedInTwenties)
{
    appl.username = "ANNE";
    KlantLog_Add("000001", "Gebeld");
    KlantLog_Add("000001", "Brief", "B");
    KlantLog_Add("000002", "Gebeld");
    const std::vector<Klant_log> entries = Cursor(Klant_log::code).range("000001").all();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].kl_det + entries[0].kl_type + entries[0].kl_user, "000020IANNE");
    EXPECT_EQ(entries[1].kl_det + entries[1].kl_type, "000040B");
}

struct CustomerPricesTest : DossierTest {
    CustomerPricesTest()
    {
        ms_klprgroep = "1";
        ms_prtdec = 2;
        clock.setNow(DateTime(Date(2026, 5, 10)));
        // This local row hides the fixture's member of the same name inside the constructor.
        F_arpx zand;
        zand.ar_grc = "GRA";
        zand.ar_cod = "ZAND";
        zand.ar_omn = "Zand 0/2 ";
        zand.ar_btw = "3";
        zand.set("ar_avkp2", Value(Decimal(10)));
        zand.set("ar_vkp1", Value(Decimal(7)));
        insert(zand);
        F_grpx gravel;
        gravel.gr_cod = "GRA";
        gravel.set("gr_kor2", Value(Decimal(4)));
        insert(gravel);
        Klpx kl;
        kl.kl_cod = "000001";
        // Customer 000001 has price group 2, where the article has a set price of 10 and its group
        // a discount of 4. Customer 000002 has no group and falls back on the standard group 1.
        kl.kl_prijsgroep = "2";
        insert(kl);
        kl.kl_cod = "000002";
        kl.kl_prijsgroep = "";
        insert(kl);
    }
    static void specialPrice(Decimal price, Decimal discount, Date end = {})
    {
        // Takes the existing row if there is one, so a second call in a test replaces the special
        // price instead of adding another.
        F_oprpx op = find(F_oprpx::code, "000001", "GRA", "ZAND").value_or(F_oprpx());
        op.op_klt = "000001";
        op.op_grc = "GRA";
        op.op_art = "ZAND";
        op.op_prijs = price;
        op.op_kort = discount;
        op.op_einddatum = end;
        save(op);
    }
    static void promotion(Decimal price)
    {
        Artikel_promoties_header header;
        header.ap_code = "LENTE";
        // The period includes the fixture's day, 10 May.
        header.ap_van = Date(2026, 5, 1);
        header.ap_tot = Date(2026, 5, 31);
        insert(header);
        Artikel_promoties_detail line;
        line.apd_code = "LENTE";
        line.apd_grc = "GRA";
        line.apd_art = "ZAND";
        line.apd_vkp = price;
        insert(line);
    }
    // An article is passed as one text: the group filled up to three characters, then the code.
    const QString zand = QString("GRA").leftJustified(3) + "ZAND";
};

TEST_F(CustomerPricesTest, ASpecialPriceComesBeforeAPromotionAndThatBeforeTheGroupPrice)
{
    const CustomerPrice group = KlPrijsArt("000001", zand, false, {}, {}, false, true);
    EXPECT_EQ(group.price, 10);
    // The type tells where the price came from: 0 for the group price, 1 for a special price, 2
    // for a promotion.
    EXPECT_EQ(group.type, 0);
    EXPECT_EQ(group.discount, 4);
    EXPECT_EQ(KlPrijsArt("000002", zand).price, 7); // no group of its own: the standard one, whose set price is 0
    sysvar.prijs_promoties = true;
    promotion(9);
    EXPECT_EQ(KlPrijsArt("000001", zand).type, 2);
    EXPECT_EQ(KlPrijsArt("000001", zand).price, 9);
    specialPrice(8, 0, Date(2026, 5, 9)); // ended yesterday
    // An expired special price is passed over, and the promotion applies again.
    EXPECT_EQ(KlPrijsArt("000001", zand).price, 9);
    specialPrice(8, 0);
    const CustomerPrice special = KlPrijsArt("000001", zand, false, {}, {}, false, true);
    EXPECT_EQ(special.price, 8);
    EXPECT_EQ(special.type, 1);
    // The special price carries its own discount of 0; the 4 of the article group is not added to
    // it.
    EXPECT_EQ(special.discount, 0);
    EXPECT_EQ(getArtikel_Oms(zand), "Zand 0/2");
}

TEST_F(CustomerPricesTest, DiscountsComeFromTheCustomerThenItsGroupThenTheArticleGroup)
{
    EXPECT_EQ(KlKortArt("000001", "GRA", "ZAND"), 4);
    F_klkor own;
    own.kk_klt = "000001";
    own.kk_grc = "GRA";
    own.kk_kort = 3;
    own.kk_kort2 = 6;
    insert(own);
    // The customer's own discount replaces the 4. It is kk_kort that counts, although the customer
    // is in price group 2.
    EXPECT_EQ(KlKortArt("000001", "GRA", "ZAND"), 3);
    // Price 0 with a discount: the row is there for its discount alone. The end date is today, and
    // that day still counts.
    specialPrice(0, 5, Date(2026, 5, 10));
    EXPECT_EQ(KlKortArt("000001", "GRA", "ZAND"), 5);
    EXPECT_EQ(KlKortArt("000001", "GRA", "ZAND", Date(2026, 5, 11)), 3); // expired on the document's date
}

TEST_F(CustomerPricesTest, AStandardPriceGroupThatIsNoNumberIsAnError)
{
    ms_klprgroep = "X";
    // The setting is used as a number, so a letter is refused with an exception instead of giving
    // a price of 0.
    EXPECT_THROW(KlPrijsArt("000002", zand), Error);
    EXPECT_EQ(KlPrijsArt("000001", zand).price, 10); // a customer with a group of its own does not need it
}

TEST_F(CustomerPricesTest, SalesKeepThreeGenerationsOfPrices)
{
    ms_zelfdeprijs = true;
    // 10 is already the group price, so storing it would only pin the customer to it.
    UpdKlPrijs("000001", zand, 10); // what the customer pays anyway: no special price
    EXPECT_FALSE(find(F_oprpx::code, "000001", "GRA", "ZAND"));
    UpdKlPrijs("000001", zand, 9.5_d);
    UpdKlPrijs("000001", zand, 9.25_d);
    const F_oprpx op = find(F_oprpx::code, "000001", "GRA", "ZAND").value();
    EXPECT_EQ(op.op_prijs, 9.25_d);
    // Each new price pushes the one before it to the second place.
    EXPECT_EQ(op.op_prijs2, 9.5_d);

    // Equal to the special price just stored and to the discount of 4 from the article group.
    UpdLtPrijs("000001", zand, 9.25_d, 4, 12); // unchanged price and discount: nothing
    EXPECT_FALSE(find(Lppx::code, "000001", "GRA", "ZAND"));
    UpdLtPrijs("000001", zand, 9, 0, 12);
    UpdLtPrijs("000001", zand, 8, 2, 5);
    const Lppx lp = find(Lppx::code, "000001", "GRA", "ZAND").value();
    EXPECT_EQ(lp.lp_prijs1, 8);
    EXPECT_EQ(lp.lp_prijs2, 9);
    // The quantity moves along with its price: 12 belongs to the sale at 9.
    EXPECT_EQ(lp.lp_aant2, 12);
    EXPECT_EQ(lp.lp_kort1, 2);
    const auto last = lastPrice("000001", zand);
    // Returns the newest generation, the sale of 5 at 8.
    ASSERT_TRUE(last);
    EXPECT_EQ(last->price, 8);
    EXPECT_EQ(last->quantity, 5);
    EXPECT_EQ(last->discount, 2);
    EXPECT_EQ(last->date, today());
    EXPECT_FALSE(lastPrice("000002", zand)) << "never sold to that customer";
    // There is no article code after the group; the call has to return without an exception.
    UpdLtPrijs("000001", "ABC", 1, 0, 1); // a group only
}

} // namespace
} // namespace quendral

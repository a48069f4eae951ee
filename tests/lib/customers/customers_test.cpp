#include "lib/appl/appl.h"
#include "lib/customers/customer_accounts.h"
#include "lib/customers/customer_log.h"
#include "lib/customers/interests.h"
#include "lib/settings/ms_sys.h"
#include "schema/cheque.h"
#include "schema/hipx.h"
#include "schema/klant_log.h"
#include "schema/pepx.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

using namespace std::chrono_literals;

TEST(InterestsTest, AreMatchedInEachModeOnlyWithinTheRecordsOwnFlags)
{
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
        hi.hi_zcf = hi.hi_bbf = amount;
        hi.hi_aaz = settled;
        insert(hi);
    }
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
    line(2024, "000001", Date(2025, 1, 2), "F", 70);   // another calendar year
    line(2024, "000002", Date(2024, 3, 1), "F", 500);  // another customer
    line(2001, "000001", Date(2001, 5, 1), "F", 1000); // in francs: 24.79 euro
    EXPECT_EQ(Omzet_Per_Klant("000001", 2024), 750);
    EXPECT_EQ(Omzet_Per_Klant("000001", 2024, "F"), 1000);
    EXPECT_EQ(Omzet_Per_Klant("000001", 2024, "K"), -250);
    EXPECT_EQ(Omzet_Per_Klant("000001", 2001), 24.79_d);
    EXPECT_EQ(Omzet_Per_Klant("000001", 2023), 0);
}

TEST_F(CustomerAccountsTest, AnOpenAmountIsNoneWhileTheChequesCoverAllButFourPercent)
{
    clock.setNow(DateTime(Date(2024, 6, 1)));
    line(2024, "000001", Date(2024, 3, 1), "F", 1000, Date(2024, 4, 1));
    line(2024, "000001", Date(2024, 3, 1), "F", 300, Date(2024, 4, 1), "1"); // settled
    Cheque cheque;
    cheque.ch_klt = "000001";
    cheque.ch_bedrag = 960;
    insert(cheque);
    EXPECT_EQ(Openstaand_Bedrag("K", "000001").open, 0);
    cheque.ch_bedrag = 959;
    update(cheque);
    const OpenAmount open = Openstaand_Bedrag("K", "000001");
    EXPECT_EQ(open.open, 41);
    EXPECT_EQ(open.overdue, 1000);
    EXPECT_TRUE(open.isOverdue);
    EXPECT_FALSE(Openstaand_Bedrag("K", "000001", 90).isOverdue); // within the days of grace
}

TEST_F(CustomerAccountsTest, AJournalLineOfTheLastSixBookYearsKeepsACustomer)
{
    line(2019, "000001", Date(2019, 1, 1), "F", 10);
    line(2018, "000002", Date(2018, 1, 1), "F", 10);
    EXPECT_TRUE(KlantInBoekhouding("000001"));
    EXPECT_FALSE(KlantInBoekhouding("000002"));
    ms_lbj = "";
    EXPECT_FALSE(KlantInBoekhouding("000001"));
}

TEST_F(CustomerAccountsTest, AJournalIsPostedIntoByOneUserAtATime)
{
    appl.user = "AB";
    JournalClaim first = Logging_Dagboek("VK1");
    EXPECT_TRUE(first.lock && first.refusal.isEmpty());
    appl.user = "CD";
    EXPECT_EQ(Logging_Dagboek("VK1").refusal, "Gebruiker AB  is aan het boeken");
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

} // namespace
} // namespace quendral

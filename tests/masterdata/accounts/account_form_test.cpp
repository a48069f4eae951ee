/*
 * Works through the forms for banks, suppliers and ledger accounts as a user would, with keys and
 * typed text, and then checks the rows, messages and printed lines. It also asks isAccountInUse
 * directly which uses keep an account from being deleted. The tests start from the demo rows, and
 * several rely on accounts found there.
 */
#include "lib/settings/ms_sys.h"
#include "masterdata/accounts/ledger.h"
#include "schema/btwak.h"
#include "schema/dbpx.h"
#include "schema/hipx.h"
#include "schema/lvpx.h"
#include "schema/rkpx.h"
#include "support/masterdata/masterdata_test.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/grid_driver.h"
#include "ui/data/tmqdataform.h"

namespace quendral {
namespace {

struct AccountFormTest : MasterdataTest {
    AccountFormTest() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(AccountFormTest, ABankThatIsAddedCompletesTheAccountOfASupplier)
{
    // The bank must be saved before the supplier, whose account number begins with 098 and so
    // finds bank 98. The code typed in small letters comes back in capitals.
    open("bic").press(keys::create).type("98\nsluibebb\nSluisbank\n").press(keys::save);
    open("leveran").press(keys::create).type("\n").enter("txtRekeningnr", "098-0000001-77").press(keys::save);
    // The last supplier in order of code is taken to be the one just added.
    const Lvpx supplier = Cursor(Lvpx::code).all().back();
    EXPECT_EQ(supplier.lv_swift + ' ' + supplier.lv_bankgeg1, "SLUIBEBB Sluisbank");
}

TEST_F(AccountFormTest, ANewAccountTakesItsClassFromItsFirstDigit)
{
    const FormDriver form = open("impu");
    // First digit 7 gives O, 6 gives K and 1 gives P; a number that starts with a letter gets A.
    for (const auto& [number, fiscalClass] : {std::pair{"71", "O"}, {"61", "K"}, {"10", "P"}, {"X7", "A"}}) {
        form.press(keys::create).type(QString(number) + '\n').press(keys::save);
        EXPECT_EQ(find(Rkpx::code, number).value().rk_fis, fiscalClass);
    }
    // Still on the last account added. Without a class the save is refused with a message, and the
    // form stays in edit.
    form.press(keys::edit).control("rk_fis").setValue("");
    EXPECT_EQ(form.press(keys::save).status(), FormStatus::Edit);
    EXPECT_EQ(user.messages, QStringList{"Code fiskale balans foutief ingebracht"});
}

TEST_F(AccountFormTest, AnAccountThatTheBookkeepingUsesStays)
{
    // Fixes the bookkeeping year that the years below are measured against: a line from 2016, ten
    // years back, still counts, and one from 2015 does not. A line of kind K does not count,
    // whatever its year, and a journal of type V does not hold its account where one of type F
    // does.
    ms_lbj = "2026";
    Btwak vat;
    vat.btwa_rk2 = "VAT";
    insert(vat);
    for (const auto& [type, account] : {std::pair{"F", "BANK"}, {"V", "SALES"}}) {
        Dbpx journal;
        journal.db_typ = type;
        journal.db_bko = account;
        insert(journal);
    }
    for (const auto& [year, kind, code] : {std::tuple{2016, "A", "RECENT"}, {2015, "A", "OLD"}, {2026, "K", "PARTY"}}) {
        Hipx line;
        line.hi_bkj = year;
        line.hi_cde = kind;
        line.hi_drk = code;
        insert(line);
    }
    for (const char* used : {"VAT", "BANK", "RECENT"})
        EXPECT_TRUE(isAccountInUse(used)) << used;
    for (const char* unused : {"SALES", "OLD", "PARTY"})
        EXPECT_FALSE(isAccountInUse(unused)) << unused;

    open("impu", {"451000"}).as<tmqdataform>().nvdelete();
    EXPECT_EQ(user.messages, QStringList{"Dit rekeningnummer wordt nog gebruikt en \nkan niet geschrapt worden!"});
}

TEST_F(AccountFormTest, TheSearchHidesAccountsOutOfUseAndTheChartHidesClasses)
{
    Rkpx bank = find(Rkpx::code, "550000").value();
    // Marks the account as out of use, which hides it from the plain search and makes it the one
    // result under that status.
    bank.rk_rvl2 = true;
    update(bank);
    const FormDriver search = open("serimp");
    EXPECT_FALSE(GridDriver(search).texts().contains("BANK"));
    EXPECT_EQ(GridDriver(search.choose("cboStatus", "Buiten gebruik")).texts(), QStringList{"BANK"});
    search.close();

    // Must exist before the button is pressed, as it receives the lines that the form prints.
    ScriptedPrinting desk;
    open("prtreknr").click("btOk");
    const QString chart = desk.lastLines().join('\n');
    EXPECT_TRUE(chart.contains("550000"));
    EXPECT_FALSE(chart.contains("OMZET"));
}

} // namespace
} // namespace quendral

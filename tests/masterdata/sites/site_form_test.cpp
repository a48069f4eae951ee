/*
 * Checks the forms for origins, destinations and silos on the demo rows. An origin or a
 * destination can be copied to the other kind, by a button or while a new site is saved, and the
 * tests follow which code the copy gets. Further tests cover the title that an edition may change
 * and a stock that moves while its silo is being edited.
 */
#include "lib/numbering/counters.h"
#include "schema/bestem.h"
#include "schema/herkomst.h"
#include "schema/silo.h"
#include "support/masterdata/masterdata_test.h"

namespace quendral {
namespace {

struct SiteFormTest : MasterdataTest {
    SiteFormTest() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(SiteFormTest, ACopyTakesTheSameCodeOrElseTheNextFreeNumber)
{
    const FormDriver form = open("herkomst").press(keys::create).type("123\nKade\n").click("hk_touchdisplay");
    // The No is for the first click, which must leave no copy; the Yes is for the second.
    user.answers = {Answer::No, Answer::Yes};
    form.enter("hk_pnr", "9000").press(keys::save).click("bestemming_aanmaken");
    EXPECT_FALSE(exists(Bestem::code, "000123"));

    form.click("bestemming_aanmaken");
    const Bestem copy = find(Bestem::code, "000123").value();
    EXPECT_EQ(std::tuple(copy.bs_werf, copy.bs_wpl, copy.bs_touchdisplay), std::tuple("KADE", "GENT", false));
    // Taking over the code 000123 uses up no number, so the counter stands at 6.
    EXPECT_EQ(lastNumber("BSM"), 6);

    // Code 000123 is now taken, so the next copy needs a number. The counter is put back to 4, but
    // the copy gets 7 because numbers already in use are passed over.
    RegisterKey("BSM", 4);
    user.answers = {Answer::Yes};
    form.click("bestemming_aanmaken");
    EXPECT_EQ(find(Bestem::code, "000007").value().bs_werf, "KADE");
}

TEST_F(SiteFormTest, TheAutomaticCopyIsForOneNewSite)
{
    const FormDriver form = open("bestem");
    EXPECT_FALSE(form.isVisible("sel_herkomst_aanmaken"));
    form.press(keys::create).type("\nDok\n").click("sel_herkomst_aanmaken").press(keys::save);
    user.answers = {Answer::Yes};
    // Undo drops this site with its box ticked, and the tick must not carry over to the next one.
    // The last origin is therefore still DOK, without a copy of Sluis or Brug.
    form.press(keys::create).type("\nSluis\n").click("sel_herkomst_aanmaken").press(keys::undo);
    form.press(keys::create).type("\nBrug\n").press(keys::save);

    EXPECT_EQ(Cursor(Bestem::code).lastRecord().value().bs_werf, "BRUG");
    const Herkomst last = Cursor(Herkomst::code).lastRecord().value();
    EXPECT_EQ(std::tuple(last.hk_code, last.hk_werf), std::tuple("000007", "DOK"));
}

TEST_F(SiteFormTest, OnlyAnEditionRenamesTheForm)
{
    sysvar.weeg_scherm_herkomst = "Groeve";
    sysvar.weeg_versie = "-";
    EXPECT_EQ(open("herkomst").title(), "Herkomst");
    sysvar.weeg_versie = "Qerna";
    EXPECT_EQ(open("herkomst").title(), "Groeve");
}

TEST_F(SiteFormTest, ASiloKeepsWhatWasWeighedWhileItWasEdited)
{
    const FormDriver form = open("siloqerna", {"000003"}).press(keys::edit);
    Silo silo = find(Silo::code, "000003").value();
    // Takes 12,000 from the stored stock while the form still holds the older figure. Saving must
    // leave the stock alone, or those 12,000 would come back.
    const Decimal stock = increment(silo, &Silo::sl_voorr, -12'000);
    form.enter("sl_prav", "hout").enter("sl_praf", "").enter("sl_silonr", "-1").press(keys::save);

    reread(silo);
    EXPECT_EQ(std::tuple(silo.sl_voorr, silo.sl_pravnaam, silo.sl_prafnaam, silo.sl_silonr),
              std::tuple(stock, "Sloophout", "", -1));
}

} // namespace
} // namespace quendral

/*
 * Works through the settings forms systeem and syswg as a user would and checks where the input
 * ends up. Most fields change the ms_ and sysvar globals as soon as they are left or clicked,
 * which the tests read directly. The fixed texts and the numbers of copies go straight to their
 * table rows instead, without Ok. Tests that need another language, user or starting value set it
 * before they open the form.
 */
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_usset.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "settings/register_settings.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

struct InvoicingSettingsTest : FormTest {
    // Registers the forms before a test can open one. The starter rows supply data that the tests
    // use without inserting it, such as the currency EUR.
    InvoicingSettingsTest() : FormTest(ShippedRows::Starter) { registerSettings(); }

    static void addTerm(const QString& code, const QString& dutch, const QString& french)
    {
        Bwpx term;
        term.bw_cod = code;
        term.bw_oms = dutch;
        term.bw_omsf = french;
        insert(term);
    }
};

TEST_F(InvoicingSettingsTest, ATickThatAnotherSettingForbidsIsUndoneAtOnce)
{
    // With this on, ms_princl is refused; once it is off and ms_princl is on, ms_btwber is refused
    // in turn.
    ms_btwber = true;
    FormDriver form = open("systeem");
    form.click("ms_princl");
    EXPECT_FALSE(ms_princl);
    EXPECT_EQ(form.text("ms_princl"), form.text("ms_fakinc")); // shown unticked too
    form.click("ms_btwber");
    form.click("ms_princl");
    EXPECT_TRUE(ms_princl);
    form.click("ms_btwber");
    EXPECT_FALSE(ms_btwber); // now the other way round
    form.close();

    ms_princl = false;
    ms_btwber = true;
    form = open("syswg");
    form.click("gnafdruk");
    EXPECT_FALSE(sysvar.gnafdruk);
    // Changed behind the open form: the next click on gnafdruk is judged by the value of that
    // moment, not by the one at opening.
    ms_btwber = false;
    form.click("gnafdruk");
    EXPECT_TRUE(sysvar.gnafdruk);
}

TEST_F(InvoicingSettingsTest, AChosenCurrencyGivesItsAbbreviationBeforeOk)
{
    // USD is stored before AUD, so that the stored order differs from the alphabetical one and the
    // last check can tell them apart.
    Mntpx dollar;
    dollar.mt_cod = "000002";
    dollar.mt_munt = "USD";
    insert(dollar);
    Mntpx australian;
    australian.mt_cod = "000003";
    australian.mt_munt = "AUD";
    insert(australian);
    const FormDriver form = open("systeem");
    form.choose("ms_munt2", "USD");
    // The setting holds the code of the currency, while the list shows its abbreviation, which is
    // kept in a setting of its own.
    EXPECT_EQ(ms_munt2, "000002");
    EXPECT_EQ(ms_muntafk2, "USD");
    form.click("ms_herrekdec");
    EXPECT_EQ(form.text("lblMunt"), "EUR");
    EXPECT_EQ(form.text("lblMunt2"), "USD");
    form.choose("barmunt3", "EUR");
    EXPECT_EQ(sysvar.barmunt3afk, "EUR");
    EXPECT_EQ(form.choices("ms_munt").last(), "AUD"); // in the order stored, not by name
    form.close();
    EXPECT_EQ(ms_muntafk2, "USD"); // closing keeps it in force, unstored
}

TEST_F(InvoicingSettingsTest, TheFirmsVatNumberMustBeABelgianEnterpriseNumber)
{
    const FormDriver form = open("syswg");
    // The last two digits are 97 less the remainder of the first eight by 97: 01234567 leaves 48,
    // so 49 is right and 48 is not.
    form.enter("ms_fbtw", "0123.456.748");
    EXPECT_EQ(user.notices, QStringList{"Ongeldig ondernemingsnummer"});
    EXPECT_EQ(form.focus(), "ms_fbtw");
    form.enter("ms_fbtw", "0123.456.749").press(Qt::Key_Tab);
    EXPECT_NE(form.focus(), "ms_fbtw");
    EXPECT_EQ(ms_fbtw, "0123.456.749"); // stored as typed
    // Empty is accepted, as the field can be left.
    form.enter("ms_fbtw", "").press(Qt::Key_Tab);
    EXPECT_NE(form.focus(), "ms_fbtw");
}

TEST_F(InvoicingSettingsTest, InvoicesAndCreditNotesEachKeepTheirOwnFixedText)
{
    const FormDriver form = open("syswg");
    // The two boxes edit the same column nr_tekst, one in the row FAK and the other in the row
    // KDN.
    form.enter("nr_tekstFAK", "Betaalbaar binnen 30 dagen").press(Qt::Key_Tab);
    form.enter("nr_tekstKDN", "Creditnota").press(Qt::Key_Tab);
    EXPECT_EQ(form.text("nr_tekstFAK"), "Betaalbaar binnen 30 dagen");
    form.close(); // the texts are stored at once, not by Ok
    EXPECT_EQ(find(Nrpx::master, "FAK")->nr_tekst, "Betaalbaar binnen 30 dagen");
    EXPECT_EQ(find(Nrpx::master, "KDN")->nr_tekst, "Creditnota");
}

TEST_F(InvoicingSettingsTest, EachDocumentPageEditsTheRowOfThisWorkstationWhichItMakesWithNoCopies)
{
    appl.machine = "WEEGBRUG2"; // set in the configuration, not the computer's name
    // Keeps "no row" (nullopt) apart from "a row with 0 copies", so the comparisons with 0 also
    // prove that opening the form has made the row.
    const auto copies = [](const QString& code) {
        const std::optional<F_usset> row = find(F_usset::code, "WEEGBRUG2", code);
        return row ? std::optional(row->uss_copies) : std::nullopt;
    };
    FormDriver form = open("syswg");
    EXPECT_EQ(form.text("uss_copiesFAK"), "0");
    EXPECT_EQ(form.text("uss_copiesKDN"), "0");
    EXPECT_EQ(copies("FAK"), 0);
    EXPECT_EQ(copies("KDN"), 0);
    // No row may appear under the other name, TESTPC.
    EXPECT_EQ(find(F_usset::code, "TESTPC", "FAK"), std::nullopt);

    form.enter("uss_copiesKDN", "2").press(Qt::Key_Tab);
    form.close(); // stored at once, not by Ok
    EXPECT_EQ(copies("KDN"), 2);
    EXPECT_EQ(copies("FAK"), 0);
    form = open("syswg");
    EXPECT_EQ(form.text("uss_copiesKDN"), "2");
    EXPECT_EQ(Cursor<F_usset>().where(col(&F_usset::uss_user) == "WEEGBRUG2").count(), 2); // found, not made again
}

TEST_F(InvoicingSettingsTest, PaymentTermsAreInTheUsersLanguageInTheDutchOrder)
{
    // In Dutch 30 DAGEN comes before CONTANT; sorted in French, AU COMPTANT would come first. The
    // French list below must keep the Dutch order.
    addTerm("30", "30 dagen", "Trente jours");
    addTerm("CO", "Contant", "Au comptant");
    appl.taal = "F";
    FormDriver form = open("syswg");
    EXPECT_EQ(form.choices("facturatie_klant_bvw"), (QStringList{"TRENTE JOURS", "AU COMPTANT"}));
    form.close();
    appl.taal = "N";
    form = open("syswg");
    EXPECT_EQ(form.choices("facturatie_klant_bvw"), (QStringList{"30 DAGEN", "CONTANT"}));
}

TEST_F(InvoicingSettingsTest, TheMakersOwnSettingsAreOnlyForTheMaker)
{
    FormDriver form = open("syswg");
    EXPECT_FALSE(form.isEditable("munt") || form.isEditable("facturatie_levering"));
    form.close();
    // Set between two openings, so the second form is built with it on.
    appl.tmq = true;
    form = open("syswg");
    EXPECT_TRUE(form.isEditable("munt") && form.isEditable("facturatie_levering"));
}

TEST_F(InvoicingSettingsTest, VatRatesSpinByHalvesInTheInvoicingSettingsAndAreOnlyTypedInTheModuleSettings)
{
    ms_btwN[1] = 0;
    FormDriver form = open("systeem");
    // Two steps of a half from 0 give 1.00.
    form.click("ms_btw1").press(Qt::Key_Up).press(Qt::Key_Up);
    EXPECT_EQ(form.text("ms_btw1"), "1.00");
    // The first step goes from 98.50 to 99.00 and the second has no effect.
    form.press(Qt::CTRL | Qt::Key_A).type("98.50").press(Qt::Key_Up).press(Qt::Key_Up).press(Qt::Key_Tab);
    EXPECT_EQ(ms_btwN[1], 99_d); // the arrows stop at 99
    form.enter("ms_btw1", "99.50");
    EXPECT_EQ(form.focus(), "ms_btw1"); // refused
    EXPECT_EQ(ms_btwN[1], 99_d);
    form.enter("ms_btw1", "21");
    EXPECT_EQ(ms_btwN[1], 21_d);
    // Answers the question about unsaved changes. The rate goes back to 0, its value when the form
    // was opened, not to the 99 accepted in between.
    user.answers = {Answer::No};
    form.press(Qt::Key_Escape); // Annuleren, like the close box: the changed rate is put back
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(ms_btwN[1], 0_d);
    ms_btwN[1] = 21;

    form = open("syswg");
    // Two steps up and one down would leave 21.50 if the arrows worked here, so the unchanged 21
    // shows that they do not.
    form.click("ms_btw1").press(Qt::Key_Up).press(Qt::Key_Down).press(Qt::Key_Up).press(Qt::Key_Tab);
    EXPECT_EQ(ms_btwN[1], 21_d);
}

TEST_F(InvoicingSettingsTest, PercentagesAreSpunWithinTheirBoundsOrWithoutAny)
{
    // Starts on the upper bound, so one step up must leave it at 99.
    ms_kom = 99;
    sysvar.perdoorfact = 0;
    const FormDriver form = open("systeem");
    form.click("ms_kom").press(Qt::Key_Up).press(Qt::Key_Tab);
    EXPECT_EQ(ms_kom, 99_d);
    form.click("perdoorfact").press(Qt::Key_Down).press(Qt::Key_Tab);
    EXPECT_EQ(sysvar.perdoorfact, -1_d); // no bounds: negative too
}

TEST_F(InvoicingSettingsTest, AChosenFolderIsStoredEndingInASeparatorAndACancelledChoiceChangesNothing)
{
    sysvar.dosloc = "/data/old/";
    const FormDriver form = open("systeem");
    // user.files is still empty, which counts as a cancelled choice.
    form.click("bt_dosloc"); // no folder chosen
    EXPECT_EQ(sysvar.dosloc, "/data/old/");
    user.files = {"/data/dossiers"};
    // The one scripted folder serves both buttons; each setting gets the separator that the picked
    // path lacks.
    form.click("bt_dosloc").click("bt_filepath");
    EXPECT_EQ(sysvar.dosloc, "/data/dossiers/");
    EXPECT_EQ(form.text("Locatiedossierdata"), "/data/dossiers/");
    EXPECT_EQ(sysvar.filepath, "/data/dossiers/");
    form.enter("filepath", "/data/typed");
    EXPECT_EQ(sysvar.filepath, "/data/typed"); // typed, it stays as typed
}

} // namespace
} // namespace quendral

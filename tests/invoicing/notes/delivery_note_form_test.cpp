/*
 * Drives the delivery note form and the return note form from typing to saving, and on to
 * invoicing, deleting and listing, and compares the stored rows, messages and prints with what was
 * typed. Most tests work directly on the dossier's database; those at the end reach it through a
 * relay that can cut the connection, at a moment that the test parameter chooses. Saving a new
 * note brings up the print dialog prtlvb, so a handler that escapes from it is set before such a
 * save. Settings held in globals are changed by some tests and put back at their end.
 */
#include "invoicing/register_invoicing.h"
#include "lib/appl/appl.h"
#include "lib/customers/vat_service.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_drpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hrpx.h"
#include "schema/f_rlpx.h"
#include "schema/klpx.h"
#include "support/db/rows.h"
#include "support/db/server_relay.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

#include <QThread>

namespace quendral {
namespace {

// Customer 000042 has two delivery addresses: MAGAZIJN with language F and KANTOOR with none. Its
// kl_rvc6 names the first of them as the address that a new note starts with. The terms kl_bvw and
// kl_kort are there to be found back on the note.
struct DeliveryNoteFormTest : FormTest {
    DeliveryNoteFormTest() : FormTest(ShippedRows::Demo)
    {
        registerInvoicing();
        addRow("f_kapx", {{"ka_ref", "000042"}, {"ka_cod", "000002"}, {"ka_nam", "MAGAZIJN"}, {"ka_taal", "F"}});
        addRow("f_kapx", {{"ka_ref", "000042"}, {"ka_cod", "000004"}, {"ka_nam", "KANTOOR"}});
        addRow("klpx", {{"kl_cod", "000042"},
                        {"kl_nam", "EXPORT BV"},
                        {"kl_opv", "EXPORT"},
                        {"kl_srt", "U"},
                        {"kl_t", "N"},
                        {"kl_bvw", "000020"},
                        {"kl_kort", 3},
                        {"kl_rvc6", "000002"},
                        {"kl_mnt", "000001"}});
    }

    ScriptedPrinting desk;
};

TEST_F(DeliveryNoteFormTest, ANewNoteTakesTheDossiersCurrencyAndItsCustomersTerms)
{
    const FormDriver form = open("levbon");
    form.press(keys::create);
    EXPECT_EQ(form.text("keyNummer"), "00000001");
    EXPECT_EQ(form.text("lblMunt"), "EUR") << "the dossier's currency, not Belgian francs";

    // Without a customer the save is refused and the form stays in edit, so the same note can be
    // completed and saved below under the number it already has.
    form.press(keys::save);
    EXPECT_EQ(user.messages.value(0), "Er dient een klant te worden ingevuld");
    ASSERT_EQ(form.status(), FormStatus::Edit);

    form.enter("keyKlant", "42");
    form.click("Detail");
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").enter("txtPrijs", "10");
    // The global discount of 3 % that comes with this customer is not in the label: 2 times 10
    // stays 20.00, where 19.40 would be the sum less the discount.
    EXPECT_EQ(form.text("lblTotaal"), "Totaal zendnota excl. : 20.00");
    onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse);

    const F_hlpx note = *find(F_hlpx::code, "00000001");
    // The language is the customer's N, although the proposed address 000002 has F. An address
    // gives its language when the clerk chooses it, not when it is filled in with the customer.
    EXPECT_EQ(std::tie(note.hl_klt, note.hl_naam, note.hl_stbtw, note.hl_levad, note.hl_taal, note.hl_bvw,
                       note.hl_glkort, note.hl_detail),
              std::tuple("000042", "EXPORT", "E", "000002", "N", "000020", 3, true));
    const auto lines = Cursor(F_dlpx::code).prefix({"00000001"}).all();
    ASSERT_EQ(lines.size(), 1u);
    // The key joins the note number, the section and the line number: 00000001, 000020 and 000020.
    // Unlike the key of an invoice line it has no letter for the kind.
    EXPECT_EQ(std::tie(lines[0].dl_rub, lines[0].dl_det, lines[0].dl_btw, lines[0].dl_key),
              std::tuple("000020", "000020", "E", "00000001000020000020"));
    // The line refers to section 000020, so that section has to exist even if the clerk never
    // opened the page of the sections.
    const auto section = find(F_rlpx::code, "00000001", "000020");
    ASSERT_TRUE(section) << "the first section is stored without the sections page too";
    EXPECT_EQ(section->rl_oms, "Standaardrubriek");
    EXPECT_EQ(lastNumber("LVB"), 1);
}

// A new note gets its first line as its lines are first shown, also after one that was undone or saved.
TEST_F(DeliveryNoteFormTest, EachNewNoteGetsAFirstLineAsItsLinesAreFirstShown)
{
    const FormDriver form = open("levbon");
    // Counts the rows of the grid by the texts of one column, so a first line that is still empty
    // counts too.
    const auto lines = [&] { return GridDriver(form).texts(1).size(); };
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    EXPECT_EQ(lines(), 1);
    user.answers = {Answer::Yes};
    form.click("Klant").press(keys::undo);
    ASSERT_EQ(form.status(), FormStatus::Browse);
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    EXPECT_EQ(lines(), 1);
}

TEST_F(DeliveryNoteFormTest, ANumberOfTheHistoryIsToldAndUndoingGivesItBack)
{
    // The history already holds number 1 for a delivery note, and that is the first number the
    // counter will give.
    addRow("f_fhhpx", {{"fhh_doc", "L"}, {"fhh_nr", "00000001"}});
    const FormDriver form = open("levbon");
    user.answers = {Answer::Yes};
    form.press(keys::create);
    EXPECT_EQ(user.messages.value(0),
              "Gelieve te annuleren, dit leveringsbonnr komt reeds voor in de facturatie historiek!");
    EXPECT_EQ(form.text("keyNummer"), "00000001");
    form.press(keys::undo);
    EXPECT_TRUE(Cursor<F_hlpx>().isEmpty());
    // The undo leaves no row behind and sets the counter back, so no gap appears in the numbers.
    EXPECT_EQ(lastNumber("LVB"), 0);

    // A returned number comes first, and is the one looked for; looking draws nothing.
    RegisterKey("LVB", 8);
    // The counter stands at 8 given, and 5 is handed back. The next note must therefore get 5 and
    // not 9, and the history has to be searched for 5 as well. A check on 9 would find nothing to
    // tell.
    DeleteKey("LVB", 5);
    addRow("f_fhhpx", {{"fhh_doc", "L"}, {"fhh_nr", "00000005"}});
    // Cleared, so that the first message looked at below is the one of this second note.
    user.messages.clear();
    form.press(keys::create);
    EXPECT_EQ(user.messages.value(0),
              "Gelieve te annuleren, dit leveringsbonnr komt reeds voor in de facturatie historiek!");
    EXPECT_EQ(form.text("keyNummer"), "00000005");
}

TEST_F(DeliveryNoteFormTest, TheDeliveryAddressGivesItsLanguage)
{
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42");
    // MAGAZIJN is already on the form, as the customer's own address. Going to KANTOOR first makes
    // the second choice a real change, which is what sets the language. The spaces at the end
    // belong to the texts of the list.
    form.choose("cbxLeveradres", "KANTOOR    ").choose("cbxLeveradres", "MAGAZIJN    ");
    onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    EXPECT_EQ(find(F_hlpx::code, "00000001")->hl_taal, "F");
}

/// A register that finds every number invalid.
struct RefusingRegister final : VatService {
    // The answer is the same whatever number is asked. The register has no name, address or error
    // text to offer, so what the form tells can rest on this answer alone.
    int controleondernemingsnr(const QString&, const QString&) override { return VatAnswer::Invalid; }
    std::optional<QString> ondernemingnaam() const override { return {}; }
    std::optional<QString> ondernemingadres() const override { return {}; }
    QString lasterrormessage() const override { return {}; }
};

TEST_F(DeliveryNoteFormTest, TheCustomersVatNumberIsCheckedAndItsStatusKept)
{
    Klpx customer = *find(Klpx::code, "000042");
    customer.kl_nbtw = "0123456789";
    customer.kl_eeg = "BE";
    update(customer);
    // The option and the register are both in place before the customer is entered, for the check
    // is made at that moment: its one message is there before the save.
    sysvar.optie_vatservice = true;
    setVatService([] { return std::make_unique<RefusingRegister>(); });
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42");
    EXPECT_EQ(user.messages.size(), 1);
    onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    // The outcome goes with the note as a status; an invalid number is told but does not stop the
    // save.
    EXPECT_EQ(find(F_hlpx::code, "00000001")->hl_status_controle_on, VatAnswer::Invalid);
    // Both settings are put back, so that no later test meets this register.
    setVatService({});
    sysvar.optie_vatservice = false;
}

TEST_F(DeliveryNoteFormTest, ALineTakesTheFixedDimensionsOfItsArticleEachZeroCountingAsOne)
{
    // The article group that a typed code is looked up in; it matches the ar_grc of the article
    // below, and the line itself names no group.
    ms_stgr = "BOU";
    addRow("produkt", {{"pro_cod", "PLAAT"}, {"pro_naam", "Plaat"}});
    addRow("mapx", {{"ma_code", "PL"}, {"ma_maat1n", "Lang"}, {"ma_maat3n", "Hoog"}});
    // Dimension 2 is left at zero. It counts as 1, for as a plain factor it would make the whole
    // quantity zero.
    addRow("f_arpx", {{"ar_grc", "BOU"},
                      {"ar_cod", "PLAAT"},
                      {"ar_mtcod", "PL"},
                      {"ar_vastmt", true},
                      {"ar_afm1", 1.5_d},
                      {"ar_afm3", 4},
                      {"ar_afr", 2}});
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("keyArt", "PLAAT").enter("txtAantal", "2").enter("txtPrijs", "10");
    // The typed 2 times 1.5, 1 and 4 is 12, and 12 at 10 is 120.00. The field ar_afr is no factor
    // in this.
    EXPECT_EQ(form.text("lblTotaal"), "Totaal zendnota excl. : 120.00");
    onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    const F_dlpx line = Cursor(F_dlpx::code).prefix({"00000001"}).all().at(0);
    // The line keeps both quantities: dl_inhoud the 2 that was typed and dl_aant the 12 that is
    // billed. The names of the dimensions are copied onto the line as well.
    EXPECT_EQ(std::tie(line.dl_inhoud, line.dl_aant, line.dl_afm1, line.dl_afm3, line.dl_maat1, line.dl_maat3),
              std::tuple(2, 12, 1.5_d, 4, "Lang", "Hoog"));
    ms_stgr = "";
}

TEST_F(DeliveryNoteFormTest, ALineShowsAllTheDecimalsOfItsQuantityAndKeepsThemWhenPassedThrough)
{
    // A weighing of 3,333 t wrote the line; the quantities of the form have two decimals.
    addRow("f_hlpx", {{"hl_nrl", "00000007"}, {"hl_klt", "000042"}, {"hl_mnt", "000001"}, {"hl_detail", true}});
    addRow("f_dlpx", {{"dl_nrl", "00000007"},
                      {"dl_rub", "000020"},
                      {"dl_det", "000020"},
                      {"dl_oms", "Zand"},
                      {"dl_inhoud", 3.333_d},
                      {"dl_aant", 3.333_d},
                      {"dl_vkp", 10},
                      {"dl_btw", "3"}});
    const FormDriver form = open("levbon", {"00000007"});
    form.click("Detail");
    EXPECT_EQ(form.text("txtAantal"), "3.333");
    // 3.333 at 10 is 33.33. Calculated from a quantity of two decimals it would be 33.30.
    EXPECT_EQ(form.text("lblTotaal"), "Totaal zendnota excl. : 33.33");

    // Entering the field and leaving it again is enough to run its checks. As nothing was typed,
    // the stored value must come through unrounded.
    form.press(keys::edit).click("txtAantal").press(Qt::Key_Tab).press(keys::save);
    const F_dlpx line = Cursor(F_dlpx::code).prefix({"00000007"}).all().at(0);
    EXPECT_EQ(std::tie(line.dl_inhoud, line.dl_aant), std::tuple(3.333_d, 3.333_d));

    form.press(keys::edit).click("Detail").enter("txtAantal", "2.5");
    EXPECT_EQ(form.text("txtAantal"), "2.50") << "a typed quantity has the decimals of the setting";
}

TEST_F(DeliveryNoteFormTest, TheUnitIsChosenByItsNameInTheNotesLanguage)
{
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42");
    form.choose("cbxLeveradres", "KANTOOR    ").click("Detail");
    // KANTOOR has no language of its own, so the note stays in the customer's Dutch. The names
    // stand in alphabetical order, so the same units come in another order in French.
    EXPECT_EQ(form.choices("cbxEenheid"), (QStringList{"M2", "STUK", "TON", "UUR"}));
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").choose("cbxEenheid", "TON").enter("txtPrijs", "10");
    onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
    // The row holds the name that was chosen, in the language of the note.
    EXPECT_EQ(Cursor(F_dlpx::code).prefix({"00000001"}).all().at(0).dl_vke, "TON");

    // A French note lists the French names.
    form.press(keys::create).enter("keyKlant", "42");
    // The detour by KANTOOR is needed again, since a new note starts on MAGAZIJN and choosing what
    // is already there would not change the language.
    form.choose("cbxLeveradres", "KANTOOR    ").choose("cbxLeveradres", "MAGAZIJN    ").click("Detail");
    EXPECT_EQ(form.choices("cbxEenheid"), (QStringList{"H", "M2", "PCE", "T"}));
}

TEST_F(DeliveryNoteFormTest, ThePaymentTermsAreNamedInTheUsersLanguage)
{
    // This is the term that the customer's kl_bvw refers to. It gets a Dutch name and no French
    // one, and the form shows it in capitals although it is stored in small letters.
    addRow("bwpx", {{"bw_cod", "000020"}, {"bw_oms", "Na levering"}});
    for (const auto& [taal, shown] :
         {std::pair{"N", QStringList{"30 DAGEN EINDE MAAND", "30 DAGEN NETTO", "CONTANT", "NA LEVERING"}},
          // A term without a French name shows its Dutch one.
          std::pair{"F", QStringList{"30 JOURS FIN DE MOIS", "30 JOURS NET", "COMPTANT", "NA LEVERING"}}}) {
        // Set before the form is opened, as the list takes its names from the user's language. The
        // language of the note plays no part here, unlike with the units.
        appl.taal = taal;
        const FormDriver form = open("levbon");
        form.press(keys::create).enter("keyKlant", "42");
        EXPECT_EQ(form.choices("cbxBetalingsvw"), shown) << taal;
        EXPECT_EQ(form.text("cbxBetalingsvw"), shown.last()) << "the customer's term, " << taal;
        form.press(keys::undo);
        closeAllForms();
    }
}

TEST_F(DeliveryNoteFormTest, AnInvoicedNoteIsGoneAndTheFormShowsTheNextBeforeThePrintIsAsked)
{
    // The second note is there for the form to move to once the first is invoiced and gone.
    for (const char* number : {"00000001", "00000002"})
        addRow("f_hlpx", {{"hl_nrl", number}, {"hl_klt", "000042"}, {"hl_mnt", "000001"}, {"hl_dat", today()}});
    const FormDriver form = open("levbon", {"00000001"});
    QString shownWhenAsked;
    // Yes makes the invoice, No leaves it unprinted for now.
    user.answers = {Answer::Yes, Answer::No};
    // The outer function runs at the first question and puts the inner one in its place. So the
    // number is noted at the second question, that of the print, and not while the first note is
    // still on the form.
    user.whileAsking = [&] { user.whileAsking = [&] { shownWhenAsked = form.text("keyNummer"); }; };
    form.press(keys::actions).pickFromMenu("Aanmaken factuur");
    EXPECT_EQ(user.messages.value(1), "Wenst u de factuur direct af te drukken");
    EXPECT_EQ(shownWhenAsked, "00000002");
    // Invoicing removes the note, and the new invoice is left open in its own form.
    EXPECT_FALSE(exists(F_hlpx::code, "00000001"));
    EXPECT_TRUE(opened("factuur").isOpen());
}

TEST_F(DeliveryNoteFormTest, CtrlEnterShowsTheMarginOnTheLinesWhoseCostIsKnown)
{
    addRow("f_hlpx", {{"hl_nrl", "00000005"}, {"hl_klt", "000042"}, {"hl_glkort", 10}});
    addRow("f_dlpx", {{"dl_nrl", "00000005"}, {"dl_det", "000020"}, {"dl_aant", 2}, {"dl_vkp", 10}, {"dl_akp", 4}});
    // This line has no purchase price and is left out of the margin on both sides. Counted as if
    // it had cost nothing, it would raise the amount from 12.00 to 17.00.
    addRow("f_dlpx", {{"dl_nrl", "00000005"}, {"dl_det", "000040"}, {"dl_aant", 1}, {"dl_vkp", 5}});
    const FormDriver form = open("levbon", {"00000005"});
    const QKeyCombination ctrlEnter(Qt::ControlModifier, Qt::Key_Return);
    form.press(ctrlEnter);
    EXPECT_TRUE(user.messages.isEmpty()) << "only where the site shows purchase prices";

    // Switched on with the form already open: the setting is looked at on the key press, so the
    // same form that stayed silent a moment ago now answers.
    sysvar.visualisatie_akp = true;
    form.press(ctrlEnter);
    // 20.00 sold against 8.00 cost; the percentage on the sales less the global discount: 18 * 100 / 8 - 100.
    EXPECT_EQ(user.messages.value(0), "Marge : \nBedrag: 12.00€\nPercent: 125.00%");
    sysvar.visualisatie_akp = false;
}

TEST_F(DeliveryNoteFormTest, AnAccountOutOfUseCannotBeLeft)
{
    // The account exists, but rk_rvl2 marks it as out of use. So the refusal is about the mark and
    // not about an unknown number.
    addRow("rkpx", {{"rk_cod", "709000"}, {"rk_oms", "OUDE VERKOPEN"}, {"rk_rvl2", true}});
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("keyRekening", "709000");
    EXPECT_EQ(user.messages.value(0), "Dit nummer is buiten gebruik!");
    // The focus stays on the account, so the clerk has to correct it before going on.
    EXPECT_EQ(form.focus(), "keyRekening");
}

TEST_F(DeliveryNoteFormTest, TabbingThroughALineOfAnOrderLeavesItAsItIs)
{
    // A note made from an order: its line names an article of the order, which is no weighed product.
    addRow("f_arpx", {{"ar_grc", "BOU"}, {"ar_cod", "PLAAT"}});
    addRow("f_hlpx", {{"hl_nrl", "00000005"}, {"hl_klt", "000042"}, {"hl_mnt", "000001"}, {"hl_detail", true}});
    addRow("f_dlpx", {{"dl_nrl", "00000005"},
                      {"dl_rub", "000020"},
                      {"dl_det", "000020"},
                      {"dl_grc", "BOU"},
                      {"dl_art", "PLAAT"},
                      {"dl_oms", "Plaat"},
                      {"dl_inhoud", 4},
                      {"dl_aant", 4},
                      {"dl_vkp", 10},
                      {"dl_bonnr", "00000003"},
                      {"dl_bondet", "000020"}});
    const FormDriver form = open("levbon", {"00000005"});
    form.press(keys::edit).click("Detail");
    // Six tabs take the focus on through the fields of the line. None of them may bring a message
    // or fill the line again from the article.
    for (int tab = 0; tab < 6; ++tab)
        form.press(Qt::Key_Tab);
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_EQ(form.text("keyArt"), "PLAAT");
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
    const F_dlpx line = Cursor(F_dlpx::code).prefix({"00000005"}).all().at(0);
    EXPECT_EQ(std::tie(line.dl_art, line.dl_oms, line.dl_aant, line.dl_vkp), std::tuple("PLAAT", "Plaat", 4, 10));

    // A code that is typed is checked as before.
    form.press(keys::edit).click("Detail").enter("keyArt", "GEENPRODUKT");
    EXPECT_TRUE(user.messages.contains("Ongeldige invoer !")) << user.messages.join("|").toStdString();
}

TEST_F(DeliveryNoteFormTest, GoodsBackInStockReturnWhatTheDeliveryOfAnOrderTookOut)
{
    // Turns on the keeping of the stock, without which a delivery would leave ar_vor alone.
    sysvar.updvoor = true;
    addRow("f_arpx", {{"ar_grc", "BOU"}, {"ar_cod", "PLAAT"}, {"ar_vor", 10}});
    addRow("f_hlpx", {{"hl_nrl", "00000005"}, {"hl_klt", "000042"}});
    // This line carries the number and line of an order, so its 4 were taken out of stock on
    // delivery.
    addRow("f_dlpx", {{"dl_nrl", "00000005"},
                      {"dl_rub", "000020"},
                      {"dl_det", "000020"},
                      {"dl_grc", "BOU"},
                      {"dl_art", "PLAAT"},
                      {"dl_inhoud", 4},
                      {"dl_bonnr", "00000003"},
                      {"dl_bondet", "000020"}});
    // The same article without an order behind it: its 7 never left the stock.
    addRow("f_dlpx", {{"dl_nrl", "00000005"},
                      {"dl_rub", "000020"},
                      {"dl_det", "000040"},
                      {"dl_grc", "BOU"},
                      {"dl_art", "PLAAT"},
                      {"dl_inhoud", 7}});
    const FormDriver form = open("levbon", {"00000005"});
    // Two questions come with the deletion, and both get a yes.
    user.answers = {Answer::Yes, Answer::Yes};
    form.press(keys::actions).pickFromMenu("Schrappen");
    EXPECT_FALSE(exists(F_hlpx::code, "00000005"));
    // 10 in stock plus the 4 of the order line is 14. With the 7 of the other line it would be 21.
    EXPECT_EQ(find(F_arpx::arcod, "BOU", "PLAAT")->ar_vor, 14) << "the line typed on the note took nothing out";
    sysvar.updvoor = false;
}

TEST_F(DeliveryNoteFormTest, TheOpenNotesAreListedByCustomerAndANoteHasALabelForEachParcel)
{
    addRow("f_hlpx", {{"hl_nrl", "00000001"}, {"hl_klt", "000042"}, {"hl_naam", "EXPORT"}, {"hl_colli", 3}});
    // The higher note number belongs to the lower customer number. In a list by customer it comes
    // first, and in a list by note number it would come second.
    addRow("f_hlpx", {{"hl_nrl", "00000002"}, {"hl_klt", "000001"}, {"hl_naam", "BOUW"}});
    addRow("f_hlpx", {{"hl_nrl", "00000003"}, {"hl_klt", "000042"}, {"hl_naam", "EXPORT"}});
    addRow("f_dlpx", {{"dl_nrl", "00000001"}, {"dl_det", "000020"}, {"dl_aant", 2}, {"dl_vkp", 10}});
    // 5 less 10 % is 4.50, and with the 20.00 of the line before it the note comes to 24.50.
    addRow("f_dlpx", {{"dl_nrl", "00000001"}, {"dl_det", "000040"}, {"dl_aant", 1}, {"dl_vkp", 5}, {"dl_kort", 10}});

    const FormDriver note = open("levbon", {"00000001"});
    onDialog("levbon_openstaand_print", [](const FormDriver& list) { list.click("btOk"); });
    note.press(keys::actions).pickFromMenu("Lijst open vzn");
    const QStringList listed = desk.lastLines();
    // An expression given to indexOf has to match the whole entry, hence the dots and stars around
    // the number.
    const auto first = listed.indexOf(QRegularExpression(".*00000002.*"));
    const auto second = listed.indexOf(QRegularExpression(".*00000001.*"));
    EXPECT_TRUE(first >= 0 && first < second) << "by customer" << listed.join("\n").toStdString();
    // The other two notes have no lines. So the amount of this note is also the total of its
    // customer and that of the list, and it appears three times.
    EXPECT_EQ(listed.filter("24,50").size(), 3) << "the note, its customer's total and the whole";

    onDialog("levbon_collidoc_print", [](const FormDriver& labels) { labels.click("btOk"); });
    note.press(keys::actions).pickFromMenu("Afdruk colli documenten");
    EXPECT_EQ(desk.lastLines().filter("Colli").size(), 3) << desk.lastLines().join("\n").toStdString();
    // The labels count up to the hl_colli of the note, so the last of the three reads 3 / 3.
    EXPECT_EQ(desk.lastLines().filter("Colli 3 / 3").size(), 1);
}

TEST_F(DeliveryNoteFormTest, AReturnNoteBecomesACreditNote)
{
    // A return note has a form and tables of its own, f_hrpx and f_drpx, but takes the customer's
    // short name in the same way.
    const FormDriver form = open("retour");
    form.press(keys::create).enter("keyKlant", "42");
    EXPECT_EQ(form.text("lblNaam"), "EXPORT");
    form.click("Detail");
    form.enter("txtOms", "Pallet terug").enter("txtAantal", "4").choose("cbxEenheid", "STUK").enter("txtPrijs", "7.5");
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
    // Kept now, because the return note is gone once it has become a credit note.
    const QString number = form.text("keyNummer");
    ASSERT_EQ(Cursor(F_drpx::code).prefix({number}).all().size(), 1u);
    EXPECT_EQ(Cursor(F_drpx::code).prefix({number}).all().at(0).dr_vke, "STUK") << "the unit by its name";

    // Yes makes the credit note, No leaves the print for later.
    user.answers = {Answer::Yes, Answer::No};
    form.press(keys::actions).pickFromMenu("Aanmaken kredietnota");
    EXPECT_FALSE(exists(F_hrpx::code, number));
    const FormDriver credit = opened("factuur");
    ASSERT_TRUE(credit.isOpen());
    const auto lines = Cursor(F_dfpx::code).prefix({"K", credit.text("keyNummer")}).all();
    // The returned goods are looked for on the last line, so lines that may stand before it do not
    // matter. The list must not be empty, or back() would have nothing to give.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().df_aant, 4);
    EXPECT_EQ(lines.back().df_vkp, 7.5_d);
    EXPECT_EQ(lines.back().df_vke, "STUK");
}

/// The workstation reaches the server through a relay that can lose it.
struct DeliveryNoteServerTest : FormTest {
    DeliveryNoteServerTest() : FormTest(ShippedRows::Demo, Engine::Server)
    {
        registerInvoicing();
        addRow("klpx", {{"kl_cod", "000042"}, {"kl_nam", "EXPORT BV"}, {"kl_t", "N"}, {"kl_mnt", "000001"}});
    }

    // The order of these three members counts. The workstation needs the location of the relay,
    // and the last one makes the workstation the database in use. They are destroyed the other way
    // round, so the use ends before the database goes, and the database before its relay.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    UseDatabase use{workstation};
};

// The server goes away as the clerk leaves a line's price: he reads so in his own language, not in the driver's words.
TEST_F(DeliveryNoteServerTest, ALostServerIsToldInTheClerksLanguage)
{
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").enter("txtPrijs", "10");
    onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    form.press(keys::edit).click("Detail");
    for (const auto& [language, told] : {std::pair("N", "Geen verbinding met de databankserver"),
                                         std::pair("F", "Pas de connexion avec le serveur de base de données")}) {
        SCOPED_TRACE(language);
        appl.taal = language;
        // The pass before ended with the connection cut. It has to be back before the price is
        // entered, so that the loss is first met on leaving the field.
        relay.restore();
        form.click("txtPrijs");
        relay.cut();
        // A cut takes a moment to show. The loop waits at most 100 times 10 ms, a second in all,
        // and the assertion after it stops the test if the relay is still up.
        for (int tries = 0; tries < 100 && !relay.isDown(); ++tries)
            QThread::msleep(10);
        ASSERT_TRUE(relay.isDown());
        user.forget();
        form.press(Qt::CTRL | Qt::Key_A).type("12\t");
        ASSERT_FALSE(user.messages.isEmpty());
        // The first line of the message is passed over; what is compared is the rest, from the
        // first line break on.
        EXPECT_EQ(user.messages[0].section(u'\n', 1), told) << user.messages.join('|').toStdString();
    }
    // The closing of the form and of the databases should find the server there.
    relay.restore();
}

/// The server goes away as a note is saved, or just after; the clerk answers the question of waiting for it.
struct DeliveryNoteOutageTest : testing::WithParamInterface<ServerRelay::Cut>, DeliveryNoteServerTest {
    DeliveryNoteOutageTest()
    {
        // Each question finds the server back a moment later.
        user.whileAsking = [this] { restoreWhileAsking(); };
    }

    // Runs while a question is on the screen. The short wait gives the server time to be reachable
    // before the answer goes out, and setting itself again covers the question after this one.
    void restoreWhileAsking()
    {
        relay.restore();
        QThread::msleep(20);
        user.whileAsking = [this] { restoreWhileAsking(); };
    }
};

TEST_P(DeliveryNoteOutageTest, TheClerkIsToldWhetherTheNoteIsStoredAndItIsStoredOnce)
{
    const ServerRelay::Cut cut = GetParam();
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").enter("txtPrijs", "10");
    // Armed after the note has been typed, so the cut falls in the save. The table name picks the
    // commit that writes the header of the note.
    relay.cutAtCommit(cut, "f_hlpx");
    // How often the clerk is asked depends on timing, so there are far more answers ready than
    // should be needed. Yes means asking the server again.
    user.answers = QList<Answer>(200, Answer::Yes);
    // The print dialog comes up in the first save only when the form learns in the end that the
    // note is stored. With the server lost after its answer, a message takes its place.
    if (cut == ServerRelay::Cut::AfterCommit)
        onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    relay.restore();
    // Drops the repeated questions whether to ask again, whose number varies, and keeps the
    // statements about the outcome.
    const QStringList told = user.messages.filter(QRegularExpression("^(?!De verbinding .* Opnieuw vragen)"));
    switch (cut) {
    case ServerRelay::Cut::AfterAnswer:
        // First that it is stored; what the form reads next meets only the server's absence.
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(
            told[0].startsWith("De gegevens zijn bewaard. Daarna viel de verbinding met de databankserver weg."))
            << told[0].toStdString();
        EXPECT_EQ(told.size(), 1) << told.join("|").toStdString();
        EXPECT_EQ(form.status(), FormStatus::Browse);
        break;
    // The note is in, but the answer was lost on the way. The form finds out by asking the server
    // and then goes on as after an ordinary save, with the same number.
    case ServerRelay::Cut::AfterCommit:
        EXPECT_EQ(told, QStringList{"De verbinding met de server viel weg tijdens het bewaren. De server zegt nu dat "
                                    "de gegevens bewaard zijn."});
        EXPECT_EQ(form.status(), FormStatus::Browse);
        EXPECT_EQ(form.text("keyNummer"), "00000001");
        break;
    // The cut came before the commit, so nothing was stored. The form stays in edit with what was
    // typed, and a second save must work without typing it again.
    default:
        EXPECT_EQ(told, QStringList{"De verbinding met de server viel weg tijdens het bewaren: de gegevens zijn niet "
                                    "bewaard. Bewaar ze opnieuw."});
        ASSERT_EQ(form.status(), FormStatus::Edit);
        EXPECT_FALSE(exists(F_hlpx::code, "00000001"));
        onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
        form.press(keys::save);
        EXPECT_EQ(form.status(), FormStatus::Browse);
    }
    // Holds for each of the three moments. A save that was repeated although the first was in
    // would show here as a second note or a second line.
    EXPECT_EQ(Cursor<F_hlpx>().count(), 1);
    EXPECT_EQ(Cursor(F_dlpx::code).prefix({"00000001"}).all().size(), 1u);
}

TEST_P(DeliveryNoteOutageTest, TheClerkIsToldWhetherAnEditedNoteIsStored)
{
    const ServerRelay::Cut cut = GetParam();
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").enter("txtPrijs", "10");
    onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
    form.press(keys::save);
    ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    user.forget();

    form.press(keys::edit).click("Detail").enter("txtPrijs", "12");
    // An edit of the price changes the line and not the header, so here the commit to cut is that
    // of f_dlpx.
    relay.cutAtCommit(cut, "f_dlpx");
    user.answers = QList<Answer>(200, Answer::Yes);
    form.press(keys::save);
    relay.restore();
    const QStringList told = user.messages.filter(QRegularExpression("^(?!De verbinding .* Opnieuw vragen)"));
    // Read after the connection is back: 12 if the edit got in, 10 if it did not. The message has
    // to agree with this value.
    const Decimal stored = Cursor(F_dlpx::code).prefix({"00000001"}).all().at(0).dl_vkp;
    switch (cut) {
    case ServerRelay::Cut::AfterAnswer:
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(
            told[0].startsWith("De gegevens zijn bewaard. Daarna viel de verbinding met de databankserver weg."))
            << told.join("|").toStdString();
        EXPECT_EQ(told.size(), 1) << told.join("|").toStdString();
        EXPECT_EQ(form.status(), FormStatus::Browse);
        EXPECT_FALSE(form.isEditable("txtPrijs")) << "the form looks as saved, not as being edited";
        EXPECT_EQ(stored, 12);
        break;
    case ServerRelay::Cut::AfterCommit:
        EXPECT_EQ(told, QStringList{"De verbinding met de server viel weg tijdens het bewaren. De server zegt nu dat "
                                    "de gegevens bewaard zijn."});
        EXPECT_EQ(form.status(), FormStatus::Browse);
        EXPECT_EQ(stored, 12);
        break;
    default:
        EXPECT_EQ(told, QStringList{"De verbinding met de server viel weg tijdens het bewaren: de gegevens zijn niet "
                                    "bewaard. Bewaar ze opnieuw."});
        // The note as first saved is still there with its price of 10, and the form keeps the 12
        // that was typed, ready to be saved again.
        EXPECT_EQ(form.status(), FormStatus::Edit);
        EXPECT_EQ(stored, 10);
    }
}

// The clerk gives up asking the server whether the note is stored, and saves again once it is back: the note and its
// line are stored once, whether the first save was in or not.
TEST_P(DeliveryNoteOutageTest, ANoteLeftInDoubtIsStoredOnceByTheNextSave)
{
    const FormDriver form = open("levbon");
    form.press(keys::create).enter("keyKlant", "42").click("Detail");
    form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").enter("txtPrijs", "10");
    relay.cutAtCommit(GetParam(), "f_hlpx");
    // A single No, at the first question, ends the asking. The form is then left without knowing
    // what the server did.
    user.answers = {Answer::No};
    form.press(keys::save);
    relay.restore();
    // When the answer came through before the cut, the form is already browsing and there is
    // nothing to save again. In the other cases the second save has to find out by itself whether
    // the note is in.
    if (form.status() == FormStatus::Edit) {
        user.answers = QList<Answer>(200, Answer::Yes);
        onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
        form.press(keys::save);
    }
    EXPECT_EQ(form.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    EXPECT_EQ(Cursor<F_hlpx>().count(), 1);
    EXPECT_EQ(Cursor(F_dlpx::code).prefix({"00000001"}).all().size(), 1u);
}

// The clerk gives up asking the server whether a note or an edit of its line is stored, and goes on with the lines: the
// next save stores them as he sees them, on top of what the first save stored if it is in, each once. A line that
// another user changed meanwhile is still a conflict, shown against what was stored before it.
class DeliveryNoteInDoubtTest : public DeliveryNoteOutageTest {};

TEST_P(DeliveryNoteInDoubtTest, TheLinesAsTheClerkWentOnWithThemAreStoredOnTopOfASaveLeftInDoubt)
{
    const ServerRelay::Cut cut = GetParam();
    const bool isIn = cut == ServerRelay::Cut::AfterCommit;
    using Lines = std::vector<std::pair<QString, Decimal>>;
    enum class Since { Changed, Added, Deleted, OtherDeleted, ChangedMeanwhile };
    // The result of a case does not depend on whether the doubtful save got in. In the first case
    // 10 is stored, 12 is in doubt and 14 is typed afterwards: the line ends at 14 either way, and
    // Kiezel stays at 5.
    const struct {
        const char* name;
        bool isNew; ///< the first save is that of a new note
        Since since;
        Lines result;
    } cases[] = {
        {"a line changed", false, Since::Changed, {{"Zeefzand", 14}, {"Kiezel", 5}}},
        {"a line added", false, Since::Added, {{"Zeefzand", 12}, {"Kiezel", 5}, {"Grind", 7}}},
        {"a line deleted", false, Since::Deleted, {{"Kiezel", 5}}},
        {"another line deleted", false, Since::OtherDeleted, {{"Zeefzand", 12}}},
        {"a line changed, and by another user", false, Since::ChangedMeanwhile, {{"Zeefzand", 14}, {"Kiezel", 5}}},
        {"a new note's line changed", true, Since::Changed, {{"Zeefzand", 14}, {"Kiezel", 5}}},
        {"a new note's line added", true, Since::Added, {{"Zeefzand", 12}, {"Kiezel", 5}, {"Grind", 7}}},
    };
    const FormDriver form = open("levbon");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        user.forget();
        form.press(keys::create).enter("keyKlant", "42").click("Detail");
        // For a new note the save in doubt is the first one, so the line has its 12 from the
        // start. For an edit the note is first stored with 10, and the 12 comes with the edit
        // below.
        form.enter("txtOms", "Zeefzand").enter("txtAantal", "2").enter("txtPrijs", test.isNew ? "12" : "10");
        form.press(keys::newLine).enter("txtOms", "Kiezel").enter("txtAantal", "1").enter("txtPrijs", "5");
        const GridDriver grid(form, "lijnen_BrowseList");
        if (!test.isNew) {
            onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
            form.press(keys::save);
            ASSERT_EQ(form.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
            form.press(keys::edit).click("Detail");
            grid.click(0);
            form.enter("txtPrijs", "12");
        }
        // A new note is cut at the commit of its header, an edit at that of its line.
        relay.cutAtCommit(cut, test.isNew ? "f_hlpx" : "f_dlpx");
        user.answers = {Answer::No};
        form.press(keys::save);
        // Whether or not the save got in, the form stays in edit after the No, so the clerk can go
        // on with the lines.
        ASSERT_EQ(form.status(), FormStatus::Edit) << user.messages.join('|').toStdString();
        user.forget();
        switch (test.since) {
        case Since::Changed:
        case Since::ChangedMeanwhile:
            grid.click(0);
            form.enter("txtPrijs", "14");
            break;
        case Since::Added:
            form.press(keys::newLine).enter("txtOms", "Grind").enter("txtAantal", "1").enter("txtPrijs", "7");
            break;
        case Since::Deleted:
        case Since::OtherDeleted:
            // Row 0 is Zeefzand, the line whose price is in doubt, and row 1 is Kiezel, which was
            // stored before and not touched since. Deleting has to work for both kinds of line.
            grid.click(test.since == Since::Deleted ? 0 : 1);
            user.answers = {Answer::Yes};
            form.press(keys::deleteLine);
            break;
        }

        relay.restore();
        if (test.since == Since::ChangedMeanwhile) {
            // Goes to the database directly, past the relay, as another user's workstation would.
            // It is in use up to the end of this block, after which the form's own connection is
            // used again.
            const UseDatabase otherWorkstation(dossier.database());
            F_dlpx theirs = Cursor(F_dlpx::code).prefix({form.text("keyNummer")}).all().at(0);
            theirs.dl_vkp = 13;
            update(theirs);
        }
        user.forget();
        // The server may hold the transaction in doubt open for a moment more: the clerk asks again.
        user.answers = QList<Answer>(200, Answer::Yes);
        user.whileAsking = [] { QThread::msleep(20); };
        if (test.since == Since::ChangedMeanwhile) {
            // The conflict is shown in two columns: what the clerk's change was based on, and what
            // the other user made of it. The base is 12 if the doubtful save was in and 10 if it
            // was not. Enter closes the dialog, and the clerk's 14 is what remains.
            onDialog("tmqupdatecheck", [&](const FormDriver& dialog) {
                EXPECT_EQ(GridDriver(dialog).texts(1), QStringList{isIn ? "12" : "10"});
                EXPECT_EQ(GridDriver(dialog).texts(2), QStringList{"13"});
                dialog.type("\n");
            });
        }
        if (test.isNew)
            onDialog("prtlvb", [](const FormDriver& print) { print.press(Qt::Key_Escape); });
        form.press(keys::save);
        // Puts back the function of the fixture that brings the server back, since the next case
        // of the loop counts on it at its first question.
        user.whileAsking = [this] { restoreWhileAsking(); };
        EXPECT_EQ(form.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
        // The clerk's own doubtful save must not be mistaken for a change by somebody else, which
        // would otherwise be told here.
        EXPECT_EQ(user.messages.filter("intussen gewijzigd"), QStringList{});
        const QString note = form.text("keyNummer");
        // The cases leave their notes in one database, so the count is limited to the number of
        // this note.
        EXPECT_EQ(Cursor(F_hlpx::code).prefix({note}).all().size(), 1u);
        Lines stored;
        for (const F_dlpx& line : Cursor(F_dlpx::code).prefix({note}).all())
            stored.emplace_back(line.dl_oms, line.dl_vkp);
        // Compared in the order of the line numbers, so an added line must come last and a doubled
        // one makes the lists differ.
        EXPECT_EQ(stored, test.result);
        // After a failure the form may still be in edit. Undoing that lets the next case begin
        // with a new note, so one failure does not spread to the rest.
        if (form.status() == FormStatus::Edit)
            form.press(keys::undo);
    }
}

// The first argument is left empty, so the suite name gets no prefix. The function at the end
// names the runs after what became of the note, which tells more in a report than a number would.
INSTANTIATE_TEST_SUITE_P(, DeliveryNoteOutageTest,
                         testing::Values(ServerRelay::Cut::AfterAnswer, ServerRelay::Cut::AfterCommit,
                                         ServerRelay::Cut::BeforeCommit),
                         [](const auto& cut) {
                             return cut.param == ServerRelay::Cut::AfterAnswer   ? "StoredAndTold"
                                    : cut.param == ServerRelay::Cut::AfterCommit ? "Stored"
                                                                                 : "NotStored";
                         });
// Only a commit whose answer is lost leaves a save in doubt.
INSTANTIATE_TEST_SUITE_P(, DeliveryNoteInDoubtTest,
                         testing::Values(ServerRelay::Cut::AfterCommit, ServerRelay::Cut::BeforeCommit),
                         [](const auto& cut) {
                             // The names match those of the suite above for the two cuts that both
                             // suites use.
                             return cut.param == ServerRelay::Cut::AfterCommit ? "Stored" : "NotStored";
                         });

TEST_F(DeliveryNoteFormTest, Gallery)
{
    showGallery();
}

} // namespace
} // namespace quendral

/*
 * Drives the weighing screen through its entry fields and checks what an entry fills in, shows,
 * hides or refuses. Most tests first put settings in sysvar and rows in the tables, then open the
 * screen and type. What a field must keep is read back from the stored weighing, what it must
 * refuse from the operator's messages and the focus. The last tests leave the weighing screen for
 * the containers, the stock correction and the weight check, which are driven in the same way.
 */
#include "schema/transp.h"
#include "screen_test.h"
#include "support/ui/grid_driver.h"
#include "ui/forms.h"
#include "weighing/screen/dialogs/small_dialogs.h"

namespace quendral {
namespace {

using testing::ElementsAre;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
struct InputsTest : ScreenTest {};

TEST_F(InputsTest, WithoutAKindOnlyTheHeadShowsUntilOneIsChosen)
{
    // Replaces the Aanvoer that the fixture's constructor presets, so that the screen opens
    // without a chosen kind and the plate stays hidden.
    ms_weegsoort = 5;
    const FormDriver form = open("weeg", {true, 1});
    EXPECT_EQ(form.title(), "Weeg(TST - " + tSlave[1].name + ")");
    EXPECT_FALSE(form.isVisible("keyNummerplaat"));
    form.snapshot("weeg_no_kind");
    // Measured while the head stands alone. Once a kind is chosen, the window must be more than
    // twice this height.
    const int strip = form.form().window()->height();
    form.type("\n");
    EXPECT_EQ(form.focus(), "optionWeegsoort");
    // The space chooses a kind at the focused option, and Enter then moves on to the plate, which
    // has become visible.
    form.type(" \n");
    EXPECT_EQ(form.focus(), "keyNummerplaat");
    EXPECT_GT(form.form().window()->height(), 2 * strip);

    // PageDown starts a weighing. With the plate still empty it ends in this one message.
    form.press(Qt::Key_PageDown);
    EXPECT_THAT(user.messages, ElementsAre(KiesTaal("weeg.Vul Nummerplaat in")));
}

TEST_F(InputsTest, AnotherKindHasItsOwnPartyProductsAndLines)
{
    addRow("lvpx", {{"lv_cod", "000001"}, {"lv_nam", "PEETERS"}});
    // These settings are kept per kind: the "L" and the caption below are set for Afvoer alone, so
    // Aanvoer goes on without the info line.
    sysvar.weeg_scherm_N_klantleverancier[Soort::Afvoer] = "L";
    sysvar.weeg_scherm_N_info1[Soort::Afvoer] = "Bestelbon";
    const FormDriver form = arrive();
    form.choose("optionWeegsoort", "Aanvoer");
    EXPECT_EQ(form.text("keyProdukt"), "PUIN");
    EXPECT_FALSE(form.isVisible("txtInfo1"));

    form.choose("optionWeegsoort", "Afvoer");
    // Changing the kind drops the product that the last weighings suggested; joining both texts
    // lets one check prove that both are empty.
    EXPECT_EQ(form.text("keyProdukt") + form.text("keyKlantLeverancier"), "");
    // The party and the info line are reached here by their captions. "1" finds the row with code
    // 000001, and "beton" in small letters finds Beton C25.
    form.enter("Leverancier", "1").enter("keyProdukt", "beton").enter("Bestelbon", "B-17");
    weigh(form, 14'000);
    const Weeg wg = lastWeighing();
    // The customer's code must stay empty, because the party of this kind is a supplier.
    EXPECT_EQ(std::tuple(wg.wg_nrplaat, wg.wg_klt, wg.wg_lvnam, wg.wg_prnam, wg.wg_info1),
              std::tuple("1-ABC-123", "", "PEETERS", "Beton C25", "B-17"));
}

TEST_F(InputsTest, APlateBringsItsCustomerWithNoteAndWarning)
{
    addRow("transp", {{"tr_cod", "T1"}});
    changeRow("klpx", {{"kl_rvl1", true}, {"kl_weeginfo", "Enkel contant"}});
    changeRow("tarra",
              {{"tar_klt", "000001"}, {"tar_trsp", "T1"}, {"tar_chauffeur_code", "JEF"}, {"tar_gewicht", 14'000}});
    sysvar.updtarra = true;
    const FormDriver form = open("weeg", {true, 1});
    EXPECT_FALSE(form.isVisible("lblInfo"));
    // Has to be in place before the plate is typed, as the dialog opens during that entry. It
    // raises the stored tare from 14,000 to 14,200 kg, and the higher weight is what the screen
    // must show.
    onDialog("weeg_tarra_aanpassen", [](const FormDriver& dialog) { dialog.type("14200").close(); });
    form.type("\n1-abc-123\n");
    EXPECT_THAT(user.messages, ElementsAre("Enkel contant"));
    EXPECT_TRUE(form.isVisible("lblInfo"));
    // One comparison for two fields: driver "JEF" followed by transporter "T1".
    EXPECT_EQ(form.text("keyChauffeur") + form.text("keyTransporteur"), "JEFT1");
    EXPECT_EQ(display(form, "first"), "14200 kg");
}

TEST_F(InputsTest, TakingOverTheLastWeighingOutlastsASecondWeighing)
{
    weigh(arrive().click("chkOvernemen"), 32'000);
    weigh(reopen(), 12'000);
    // A third, new weighing: only the plate is typed, so customer and product can come from
    // nowhere but the earlier record, which has had its second weighing by now.
    const FormDriver form = open("weeg", {true, 1});
    form.enter("keyNummerplaat", "1-ABC-123");
    EXPECT_EQ(form.text("keyKlantLeverancier") + form.text("keyProdukt"), "000001PUIN");

    // The plate goes to X and back, so that its last entry is a real change under the new kind.
    // What was taken over under Aanvoer must not return under Afvoer.
    form.choose("optionWeegsoort", "Afvoer").enter("keyNummerplaat", "X").enter("keyNummerplaat", "1-ABC-123");
    EXPECT_EQ(form.text("keyProdukt"), "");
}

TEST_F(InputsTest, RefusesUnknownPlatesWhenStrictCustomersOutOfUseAndEmptyMandatoryFields)
{
    sysvar.nrplaatstrict = true;
    changeRow("klpx", {{"kl_klstatus", "B"}});
    const FormDriver form = open("weeg", {true, 1});
    // No row knows plate X, so under the strict setting the focus may not leave the field.
    EXPECT_EQ(form.enter("keyNummerplaat", "X").focus(), "keyNummerplaat");
    form.enter("keyNummerplaat", "1-ABC-123").enter("keyKlantLeverancier", "1");
    EXPECT_EQ(form.focus(), "keyKlantLeverancier");
    EXPECT_TRUE(user.messages.contains(KiesTaal("weeg.klant buiten gebruik")));

    // Set on the open form's own control, after the screen was built. The product was not entered,
    // so the weighing below must stop at it, with the focus there and no record stored.
    form.control("keyProdukt")._verplicht = true;
    weigh(form.enter("keyKlantLeverancier", ""), 32'000);
    EXPECT_EQ(user.messages.last(), KiesTaal("_SYSTEEM.VERPLICHT VELD NIET INGEVOERD"));
    EXPECT_EQ(form.focus(), "keyProdukt");
    EXPECT_EQ(weighingCount(), 0);
}

TEST_F(InputsTest, F9HidesThePricesAndMakesTheCustomerATransporterOnce)
{
    const FormDriver form = arrive();
    form.click("keyTransporteur").press(Qt::Key_F9);
    EXPECT_FALSE(form.isVisible("txtPrijs"));
    EXPECT_EQ(form.text("keyTransporteur_oms"), "JANSSENS");
    // The second F9 brings the price back. It meets the same customer again and must not make
    // another transporter: the count stays at 1.
    form.click("keyTransporteur").press(Qt::Key_F9);
    EXPECT_TRUE(form.isVisible("txtPrijs"));
    EXPECT_EQ(Cursor<Transp>().count(), 1);
}

TEST_F(InputsTest, ALoadThatCannotBeDeliveredKeepsTheCollectedPrice)
{
    // Two prices for the same customer and product: 10 when the load is collected, 15 when it is
    // delivered.
    addRow("klant_prijzen_aanvoer",
           {{"kpa_klant", "000001"}, {"kpa_produkt", "PUIN"}, {"kpa_prijs1", 10}, {"kpa_prijs2", 15}});
    const FormDriver form = arrive();
    EXPECT_EQ(form.click("cbxGeleverd").text("txtPrijs"), "15.00");
    EXPECT_EQ(form.text("txtFactInfo"), KiesTaal("_SYSTEEM.FACTURATIE.AANVOER.PRIJS2"));

    sysvar.weeg_scherm_infobestand1_toeslag = true;
    // The first click takes the tick away, the second tries to set it again and is refused for
    // want of a destination. The box ends at 0 and the price at 10.00, not at the delivered 15.00.
    form.click("cbxGeleverd").click("cbxGeleverd");
    EXPECT_THAT(user.messages, ElementsAre("Geen bestemming ingevuld !"));
    EXPECT_EQ(form.text("cbxGeleverd") + ' ' + form.text("txtPrijs"), "0 10.00");
}

TEST_F(InputsTest, ASoilProjectFillsTheWeighingWhoseProcessorMustBeApproved)
{
    sysvar.weeg_veld_verwerker = "Verwerker";
    addRow("verwerker", {{"vw_code", "000001"}});
    // The approval is for Afvoer while the weighing is an Aanvoer, so the first attempt is refused
    // although processor and product match.
    addRow("verwerker_producten", {{"vwp_soort", Soort::Afvoer}, {"vwp_code", "000001"}, {"vwp_prod", "PUIN"}});
    addRow("herkomst", {{"hk_code", "000004"}, {"hk_werf", "Dok Noord"}});
    // The project carries the plate, customer, product and origin, which is why the test types
    // none of them. The origin in turn leads to "Dok Noord".
    addRow("grond", {{"gr_code", "00000003"},
                     {"gr_oms", "Sanering"},
                     {"gr_klt", "000001"},
                     {"gr_herkomst", "000004"},
                     {"gr_praanv", "PUIN"},
                     {"gr_nrplaat", "2-XYZ-9"}});
    addRow("grond_produkt", {{"gp_grond", "00000003"}, {"gp_produkt", "PUIN"}, {"gp_prijs", 8}});
    const FormDriver form = open("qerna_weeg_uitvoeren", {true, 1});
    EXPECT_FALSE(form.choose("optionWeegsoort", "Intern").isVisible("keyWerf"));
    weigh(form.choose("optionWeegsoort", "Aanvoer").enter("keyGrond", "3").enter("keyVerwerker", "1"), 32'000);
    EXPECT_THAT(user.messages, ElementsAre("Verwerker heeft geen goedkeuring voor werken van dit product"));

    // With the approval moved to Aanvoer, the same open form is weighed again: the refusal has
    // kept its inputs.
    changeRow("verwerker_producten", {{"vwp_soort", Soort::Aanvoer}});
    weigh(form, 32'000);
    const Weeg wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_nrplaat, wg.wg_hkwerf, wg.wg_grwerf, wg.wg_prijs),
              std::tuple("2-XYZ-9", "Dok Noord", "Sanering", 8));
}

TEST_F(InputsTest, EverythingSwitchedOnStillFitsASmallScreen)
{
    // A caption is what makes an info field appear, so filling all eight for Aanvoer gives the
    // tallest form of that kind.
    for (auto* captions : {&sysvar.weeg_scherm_N_info1, &sysvar.weeg_scherm_N_info2, &sysvar.weeg_scherm_N_info3,
                           &sysvar.weeg_scherm_N_info5, &sysvar.weeg_scherm_N_info6, &sysvar.weeg_scherm_N_info7,
                           &sysvar.weeg_scherm_N_infobestand1, &sysvar.weeg_scherm_N_infobestand2})
        (*captions)[Soort::Aanvoer] = "Referentie";
    sysvar.weeg_veld_verwerker = "Verwerker";
    sysvar.deelweeg = sysvar.qerna_containers_ingeven = true;
    changeRow("klpx", {{"kl_rvl1", true}});
    const FormDriver form = arrive("qerna_weeg_uitvoeren");
    form.click("cbxM3").snapshot("weeg_everything");
    EXPECT_LE(form.form().window()->height(), 660);
}

TEST_F(InputsTest, ContainersAreChosenInTheRecordOrKeptAsLines)
{
    addRow("containers", {{"con_code", "C1"}, {"con_oms", "Open 20 m3"}, {"con_gewicht", 2'000}});
    sysvar.qerna_containers_ingeven = true;
    const FormDriver form = weighedIn();
    onDialog("weeg_weeg_uitvoeren_containers", [](const FormDriver& dialog) {
        EXPECT_EQ(dialog.enter("wg_container1", "c1").text("wg_container1_oms"), "Open 20 m3 : 2000 kg");
        dialog.snapshot("containers");
        dialog.click("Afsluiten");
    });
    weigh(form.click("buttonContainers"), 12'000);
    // The container's weight goes off the net as well: 32,000 - 12,000 - 2,000 = 18,000 kg.
    EXPECT_EQ(lastWeighing().wg_netto, 18'000);

    open("weeg_containers", {"00000001", 2}).enter("wc_concode", "c1").click("btOk");
    // Confirmed without a container, which leaves no line: the three columns below hold one text
    // each, all from the entry before it.
    open("weeg_containers", {"00000001", 1}).click("btOk");
    const GridDriver lines(open("weeg_containers", {"00000001"}));
    EXPECT_EQ(lines.texts(1) + lines.texts(2) + lines.texts(3), (QStringList{"1", "2000", "2"}));
}

TEST_F(InputsTest, AStockCorrectionIsStoredOnlyOnOk)
{
    // Cancel comes first, then OK with the same -25. A single row afterwards shows that the
    // cancelled one was not stored.
    for (const char* button : {"btCancel", "btOk"}) {
        onDialog("tmqvoorraad_beweging",
                 [button](const FormDriver& dialog) { dialog.enter("Aantal", "-25").click(button); });
        AddVoorraadBeweging(Soort::Aanvoer, "PUIN");
    }
    const auto corrections = Cursor(tableNamed("voorraad_bewegingen")).all();
    ASSERT_EQ(corrections.size(), 1);
    EXPECT_EQ(corrections[0].get("vb_aantal"), -25);
}

TEST_F(InputsTest, TheWeightCheckCanOnlyBeLeftByAnAnswer)
{
    tmqweegauto_controlegewichten check("Badge 000012", "Levering 4471", "Silo 2", {45'320, 14'180, 31'140},
                                        {44'000, 0, 32'000});
    // Shown without waiting, as the test itself has to press the keys while the dialog is open.
    ASSERT_TRUE(showWithoutWaiting(check));
    const FormDriver dialog(check);
    // Neither Escape nor closing may end the dialog; the label and the button are still used after
    // it.
    dialog.press(Qt::Key_Escape).close();
    dialog.snapshot("controlegewichten");
    EXPECT_EQ(dialog.text("lblBruto"), "45.320 kg");
    dialog.click("btnOk");
    EXPECT_TRUE(check.controle_ok);
}

} // namespace
} // namespace quendral

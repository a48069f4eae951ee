/*
 * Drives the weighing card through a form driver and compares the outcome with the stored
 * weighing, the messages shown and the slips printed. A test sets settings and rows first, because
 * the card reads them when it opens and while it is edited. It then enters, clicks and saves as a
 * user would, and reads the record back with stored(). The first test skips the screen and calls
 * the weight calculation on a record in memory, and the last one calls the function that opens the
 * card.
 */
#include "../records_test.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "platform/db/lock.h"
#include "support/lib/test_edition.h"
#include "support/ui/data_form_keys.h"
#include "weighing/card/recalculation.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/weighing_places.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct CardTest : RecordsTest {
    // Opens the card on code 00000001 and puts it in edit mode, so a test has to add its weighing
    // before calling this.
    FormDriver edit(const QString& form = "qerna_weeg_fiche")
    {
        const FormDriver card = open(form, {"00000001"});
        return card.press(keys::edit);
    }
};

TEST_F(CardTest, RecalculatesFromWeightsContainersAndDeductions)
{
    addRow("containers", {{"con_code", "C"}, {"con_gewicht", 100}});
    // Every case starts with status G, so a V in the result was set by the calculation. The text
    // lists tare, gross, net, net after deductions and status, with the weights rounded to whole
    // units.
    const auto results = [](Fields fields) {
        Weeg wg = recordOf<Weeg>(fields);
        wg.wg_status = "G";
        recalculateWeights(wg);
        return QStringList{wg.wg_tarra.toString(0), wg.wg_bruto.toString(0), wg.wg_netto.toString(0),
                           wg.wg_netres.toString(0), wg.wg_status}
            .join(' ');
    };
    // The tare is 300 + 50 = 350, yet the net stays 900 - 300 = 600: wg_wgcont raises the tare but
    // does not lower the net.
    EXPECT_EQ(results({{"wg_wg1a", 300}, {"wg_wg2a", 900}, {"wg_wgcont", 50}}), "350 900 600 600 V");
    // The a and b parts of the first weight add up to 1000 and two containers of 100 bring the net
    // to 800. Without a second weight the tare is 0 and the status stays G.
    EXPECT_EQ(results({{"wg_wg1a", 900}, {"wg_wg1b", 100}, {"wg_container1", "C"}, {"wg_container2", "C"}}),
              "0 1000 800 800 G");
    // The net is 900 - 300 = 600, so the container in wg_container4 takes nothing off here. The
    // fixed deduction goes before the percentage: (600 - 100) less 10% is 450, while the other
    // order would give 440.
    EXPECT_EQ(
        results({{"wg_wg1a", 900}, {"wg_wg2a", 300}, {"wg_container4", "C"}, {"wg_netaft", 100}, {"wg_netaftp", 10}}),
        "300 900 600 450 V");
}

TEST_F(CardTest, AnInvoicedWeighingIsCorrectedButItsWeightsNeedTheRight)
{
    addWeighing({{"wg_gefact", true}, {"wg_prijs_transport", 40}});
    changeRow("klpx", {{"kl_weeginfo", "Contant"}});
    appl.alloweditweight = false;
    const FormDriver card = edit();
    EXPECT_FALSE(card.isEditable("wg_wg1a"));
    // The card that is already open has to follow this switch, since the weight is entered below
    // without opening it again.
    appl.alloweditweight = true;
    card.enter("keyKlantLeverancier", "2").enter("wg_wg1a", "27000").enter("wg_netaftp", "10").click("wg_transfer");
    EXPECT_EQ(card.text("expstatus"), "Afgewerkt");
    card.press(keys::save);

    const Weeg wg = stored(1);
    // The first weight of 27000 gives a net of 12000 against the tare of 15000 that the weighing
    // already had, and 10% off leaves 10800.
    EXPECT_EQ(wg.wg_netres, 10'800);
    EXPECT_EQ(wg.wg_klnam, "PEETERS");
    // The new customer brings a name and a price of 12.5, but the transport price of 40 that was
    // on the weighing survives the change.
    EXPECT_EQ(wg.wg_prijs, 12.5_d);
    EXPECT_EQ(wg.wg_prijs_transport, 40);
    // The export status shown follows the saved record: after the click on wg_transfer it read
    // Afgewerkt, and it changes with the save.
    EXPECT_EQ(card.text("expstatus"), "Reeds geëxporteerd");
}

TEST_F(CardTest, AManualWeighingSkipsTakenNumbersAndAnUndoGivesThemBack)
{
    addWeighing();
    ms_weegsoort = 1;
    const FormDriver card = open("weeg_weeg_fiche");
    card.press(keys::create).enter("wg_wg1a", "9000").enter("wg_wg2a", "4000");
    EXPECT_FALSE(card.isEditable("buttonTicket2"));
    card.press(keys::save);
    // The new weighing must land on number 2 and leave number 1 with its own net of 10000. The
    // typed weights give 9000 - 4000 = 5000.
    EXPECT_EQ(stored(1).wg_netto, 10'000);
    EXPECT_EQ(stored(2).wg_netto, 5'000);
    EXPECT_TRUE(stored(2).wg_manueel && stored(2).wg_status == "V");

    // Undo asks a question, and the Yes is what drops the new card. Both counters must then stand
    // at 2 again, or the next weighing would leave a gap.
    user.answers = {Answer::Yes};
    card.press(keys::create).press(keys::undo);
    EXPECT_EQ(lastNumber("WEG"), 2);
    EXPECT_EQ(lastNumber("WGN"), 2);
    EXPECT_EQ(card.type("1\n").text("wg_nr"), "000001");
}

TEST_F(CardTest, AnotherKindEmptiesItsInputsAndASoilProjectFillsThem)
{
    // Makes the second kind ask for a supplier instead of a customer, so that the supplier of the
    // soil project has a place to go.
    sysvar.weeg_scherm_N_klantleverancier[2] = "L";
    addRow("bestem", {{"bs_code", "000007"}, {"bs_werf", "Dijk"}});
    addRow("lvpx", {{"lv_cod", "000003"}, {"lv_nam", "MAES"}});
    addRow("grond", {{"gr_code", "00000005"},
                     {"gr_lev", "000003"},
                     {"gr_bestem", "000007"},
                     {"gr_prafv", "BETON"},
                     {"gr_avinfo1", "in"},
                     {"gr_afinfo1", "uit"},
                     {"gr_instprt", "S"}});
    addWeighing({{"wg_herkomst", "000001"}, {"wg_prijs", 5}});
    // Choosing the kind comes first because it empties the customer, origin and price. The project
    // then fills what it knows; the typed 5 finds the row with code 00000005.
    edit().choose("weegsoort", "Afvoer").enter("keyGrond", "5").press(keys::save);

    const Weeg wg = stored(1);
    // wg_info1 comes from gr_avinfo1 and not from gr_afinfo1. The print setting of the project, S,
    // is not copied to the weighing.
    EXPECT_THAT(
        (QStringList{wg.wg_klt, wg.wg_herkomst, wg.wg_lvnam, wg.wg_bswerf, wg.wg_prnam, wg.wg_info1, wg.wg_instprt}),
        ElementsAre("", "", "MAES", "Dijk", "Beton C25", "in", ""));
    EXPECT_EQ(wg.wg_prijs, 0);
}

TEST_F(CardTest, RefusedChangesLeaveTheWeighingAsItWas)
{
    sysvar.weeg_scherm_infobestand1_toeslag = true;
    lists::tfirma = {{"Noord", 1}, {"Zuid", 2}};
    addWeighing({{"wg_firma", 1}});
    const FormDriver card = edit();
    // The new firm empties the customer on the screen, and the delivered mark is refused for want
    // of a destination. The stored firm is still 1 afterwards, so the save wrote none of the
    // changes.
    card.choose("wg_firma", "Zuid").click("cbxGeleverd").press(keys::save);
    EXPECT_THAT(user.messages, ElementsAre(KiesTaal("_SYSTEEM.Klant wordt leeg gezet"), "Geen bestemming ingevuld !"));
    EXPECT_TRUE(stored(1).wg_firma == 1 && stored(1).wg_klt == "000001" && !stored(1).wg_geleverd);
}

TEST_F(CardTest, AReprintShowsRecalculatedWeightsAndStoresNothing)
{
    addPrintSetting();
    // The stored net of 1 is wrong on purpose. The slips show 10000, which proves that the weights
    // are worked out again for printing, and the 1 still in the record proves that this result is
    // not stored.
    addWeighing({{"wg_instprt", "S"}, {"wg_netto", 1}});
    open("qerna_weeg_fiche").click("buttonTicket1").click("buttonTicket2").click("buttonAfdrukken");
    EXPECT_THAT(printed(), ElementsAre("000001 000001 10000", "000001 000001 10000"));
    EXPECT_TRUE(stored(1).wg_netto == 1 && stored(1).wg_printer.isEmpty());
}

TEST_F(CardTest, AReprintWithoutASettingTakesTheStandardOneOrSaysSo)
{
    addPrintSetting();
    addWeighing();
    // Without a standard setting neither button has anything to fall back on, and each reports
    // that with a message of its own.
    sysvar.newinstprtstd.clear();
    const FormDriver card = open("qerna_weeg_fiche");
    card.click("buttonAfdrukken").click("buttonTicket2");
    EXPECT_THAT(user.messages, ElementsAre("Deze weging heeft geen printer of geen layout",
                                           "Deze weging heeft geen afdrukinstelling"));
    sysvar.newinstprtstd = "S";
    card.click("buttonTicket2");
    EXPECT_THAT(printed(), ElementsAre("000001 000001 10000"));
}

TEST_F(CardTest, TheDeclarationSaysWhyItSendsNothing)
{
    sysvar.vedizizu = true;
    const Weeg wg = addWeighing({{"wg_livcolbonnr", "-1"}});
    const FormDriver card = open("qerna_weeg_fiche");
    // The lock sits in an optional so that it can be released halfway through the test while the
    // card stays open.
    std::optional<Lock> elsewhere(wg);
    // Each click meets another refusal. The lock is reported first, although the number -1 would
    // be refused too; once the lock is gone the -1 counts as no declaration, and 77 as one that
    // already has its number.
    card.click("buttonExport");
    elsewhere.reset();
    card.click("buttonExport");
    changeRow("weeg", {{"wg_livcolbonnr", "77"}});
    card.click("buttonExport");
    EXPECT_THAT(user.messages, ElementsAre("Weging is in gebruik", "Geen VediZizu weging",
                                           "Livcolbonnr is reeds ingevuld, weging kan niet meer worden doorgestuurd"));
}

TEST_F(CardTest, ShowsWhatTheSiteAndTheProductAskFor)
{
    // The edition stays registered as long as this object lives, so it has to outlast the card.
    const ScopedEdition deliveryNotes(
        "PemraDeliveries", [](Extensions& places) { ScopedEdition::put(places, places::cardDeliveryNote, true); },
        [](const EditionChoice& choice) { return choice.importRoutine == "PEMRA"; });
    // The edition asks for PEMRA, while the setting is in lower case with a space behind it. The
    // delivery note shows only if the value is trimmed and put in capitals before the comparison.
    sysvar.user_import_routine = "pemra ";
    sysvar.deelweeg = sysvar.camera_gebruik = sysvar.qerna_containers_ingeven = sysvar.vedizizu = true;
    sysvar.weeg_scherm_infobestand1_toeslag = sysvar.weeg_produkten = true;
    // Index 1 is the kind of this weighing. Only info 7 gets a caption, which is why txtInfo7 is
    // visible below and txtInfo1 is not.
    sysvar.weeg_scherm_N_info7[1] = sysvar.weeg_scherm_N_infobestand1[1] = "Zone";
    // The product points to selection row K, where only the second description is filled. The card
    // therefore shows Droog and hides the first check box.
    changeRow("praanv", {{"av_selectie", "K"}});
    addRow("produkt_selecties", {{"ps_code", "K"}, {"ps_selectie2_oms", "Droog"}});
    addWeighing({{"wg_info9", "DN-1"}, {"wg_wgm3", true}});
    const FormDriver card = open("qerna_weeg_fiche");
    EXPECT_EQ(card.click("Info").text("txtInfo5"), "DN-1");
    EXPECT_TRUE(card.isVisible("txtInfo7") && card.isVisible("Droog"));
    EXPECT_FALSE(card.isVisible("txtInfo1") || card.isVisible("cbxSelectie1"));
    card.snapshot("weeg_fiche_all_info");
    card.click("Weeginfo").snapshot("weeg_fiche_all_weights");

    addRow("weeg_toeslag", {{"wt_code", "POMP"}});
    // The handler has to be in place before the click below, because the dialog is filled in while
    // that click is being handled.
    onDialog("weeg_beton", [](const FormDriver& form) { form.enter("wg_toeslag_pomp", "POMP").click("btOk"); });
    card.click("buttonBeton");
    EXPECT_EQ(Cursor(tableNamed("weeg_beton")).firstRecord()->get("wg_code"), Value("00000001"));
}

TEST_F(CardTest, OnlyOneCardOpens)
{
    addWeighing();
    addWeighing();
    tmqform* card = weeg_fiche("00000001", false, true);
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->window()->isVisible());
    // A second call opens nothing and returns null, but it does bring the hidden first card into
    // view. That card keeps showing weighing 1, so a caller must be ready for null and must not
    // expect the weighing it asked for.
    EXPECT_EQ(weeg_fiche("00000002"), nullptr);
    EXPECT_TRUE(card->window()->isVisible());
    EXPECT_EQ(FormDriver(*card).text("wg_nr"), "000001");
}

} // namespace
} // namespace quendral

/*
 * Plays the soil edition through its forms: master data is entered, trucks are weighed on a
 * simulated lane, and the stored rows are read back. The fixture registers the modules, adds
 * sample rows and starts the site. ms_weegsoort has to hold the direction before the weighing
 * window is opened from aanduider. Questions a form will ask need their answers in user.answers
 * beforehand, and refusals are read from user.messages.
 */
#include "editions/routines/register_routines.h"
#include "editions/soil/register_soil.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "office/register_office.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/grond_loten.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/samenvoegproject_gemeentes.h"
#include "support/stations/site_test.h"
#include "support/weighing/sample_site.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/stock/soil.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

struct SoilTest : SiteFormTest {
    SoilTest()
    {
        registerWeighing();
        registerMasterdata();
        registerOffice();
        registerRoutines();
        registerSoil();
        addSampleSite();
        addRow("prafvoer", {{"av_code", "ZAND"}, {"av_oms", "Zeefzand"}, {"av_eh", "TON"}});
        addRow("tarra", {{"tar_nrplaat", "2-XYZ-999"}});
        addRow("popx", {{"po_num", "3500"}, {"po_nam", "HASSELT"}});
        // Post code 3500 ties this origin to the town HASSELT above; 000002 has 3600 and serves as
        // the origin that is refused.
        addRow("herkomst", {{"hk_code", "000001"}, {"hk_werf", "WERF HASSELT"}, {"hk_pnr", "3500"}});
        addRow("herkomst", {{"hk_code", "000002"}, {"hk_werf", "WERF GENK"}, {"hk_pnr", "3600"}});
        sysvar.weeg_versie = "grondrecyclage";
        sysvar.weegsluit = true;
        site.addLane(1);
        site.start();
    }
    // Pairs with the register calls in the constructor, which run again for the next test.
    ~SoilTest() override { clearEditions(); }

    // Puts the load on lane 1 before the click, then moves the test clock on by five seconds, so
    // no real time is spent waiting.
    void weigh(const FormDriver& screen, Decimal kg)
    {
        site.standOn(1, kg);
        screen.click("btnWeeg");
        clock.advance(5s);
    }

    /// A merge project with two storage places, the second active, that takes soil from Hasselt only.
    void makeMergeProject()
    {
        const FormDriver form = open("grondrecyclage_grond_samenvoegproject");
        form.press(keys::create).type("mp1\n").enter("gs_omschrijving", "samenvoeg hasselt");
        form.click("Stockageplaatsen");
        for (const char* place : {"Vak A", "Vak B"})
            form.click("grond_samenvoegproject_stockageplaatsen_btDtNew").type(QString(place) + "\n\n");
        form.click("Regios").click("samenvoegproject_regios_btDtNew").type("lim\nLimburg\n");
        // Saving asks a question, so the answer has to be waiting before the key is pressed.
        user.answers = {Answer::Yes};
        form.press(keys::save);
        // The region LIM is saved first, so that the second round can pick it for the
        // municipality.
        form.press(keys::edit).click("Gemeentes").click("samenvoegproject_gemeentes_btDtNew").type("3500\n");
        form.choose("cbxRegios", "LIM").press(keys::save);
    }
};

TEST_F(SoilTest, AMergeProjectTakesDeliveriesFromItsTownsAndALotGivesOutSoil)
{
    makeMergeProject();
    const Grond_samenvoegproject project = find(Grond_samenvoegproject::code, "MP1").value();
    EXPECT_EQ(project.gs_stockageplaats, "000040") << "the newest storage place became the active one";
    const auto municipality = Cursor(Samenvoegproject_gemeentes::code).range("MP1").firstRecord().value();
    EXPECT_EQ(std::tuple(municipality.spg_gemeente, municipality.spg_regio), std::tuple("HASSELT", "LIM"));

    const FormDriver lot = open("grondrecyclage_lot");
    lot.press(keys::create).type("lot1\n").enter("gl_omschrijving", "Zeefzand fijn").enter("gl_hoeveelheid", "100");
    lot.press(keys::save);
    EXPECT_EQ(lot.text("lblBeschikbaar"), "100,00 beschikbaar") << "the first lot, as the menu opens the form";

    const FormDriver soil = open("grondrecyclage_weeg_grond");
    soil.press(keys::create).type("\n").enter("gr_oms", "Sanering Hasselt");
    soil.click("Grondverwerking").click("chkSamenvoeg").enter("keySamenvoegproject", "mp1");
    soil.click("Loten").click("grond_loten_btDtNew").choose("cbxGrondLot", "LOT1 / Zeefzand fijn").press(keys::save);
    // The code was left blank on entry and filled in by the program, so it is read back from the
    // last row.
    const Grond stored = Cursor<Grond>().lastRecord().value();
    EXPECT_EQ(find(Grond_loten::code, stored.gr_code, "LOT1")->glt_code, "LOT1.01");

    // A delivery from Hasselt goes to the active storage place, with the region of its town.
    ms_weegsoort = Soort::Aanvoer;
    opened("aanduider").click("weeg1");
    FormDriver screen = opened("grondrecyclage_weeg_uitvoeren");
    // Leaving keyGrond brings in the merge project and its active storage place; neither is typed
    // here.
    screen.enter("keyNummerplaat", "1-abc-123").enter("keyGrond", stored.gr_code).press(Qt::Key_Tab);
    EXPECT_EQ(std::tuple(screen.text("keySamenvoegproject"), screen.text("lblAangevoerd")), std::tuple("MP1", "0 kg"));
    EXPECT_EQ(screen.text("cbxStockageplaats"), "Vak B") << "the project's places are offered once it is known";
    screen.enter("keyWerf", "1").enter("keyProdukt", "puin");
    weigh(screen, 12'000);
    Weeg delivery = lastWeighing();
    EXPECT_EQ(std::tuple(delivery.wg_samenvoegproject, delivery.wg_stockageplaats, delivery.wg_samenvoegproject_regio),
              std::tuple("MP1", "000040", "LIM"));

    // One from Genk is refused, and nothing is weighed.
    opened("aanduider").click("weeg1");
    screen = opened("grondrecyclage_weeg_uitvoeren");
    screen.enter("keyNummerplaat", "2-xyz-999").enter("keyGrond", stored.gr_code).press(Qt::Key_Tab);
    screen.enter("keyWerf", "2").enter("keyProdukt", "puin");
    // Counted after the fields are filled and right before the click, so a difference can come
    // from btnWeeg alone.
    const qint64 before = weighingCount();
    screen.click("btnWeeg");
    EXPECT_EQ(user.messages.last(), "Gemeente van herkomst is niet toegelaten voor dit samenvoegproject");
    EXPECT_EQ(weighingCount(), before);
    screen.click("btnAnnuleren");

    // A removal on the lot lowers what the lot has left.
    ms_weegsoort = Soort::Afvoer;
    opened("aanduider").click("weeg1");
    screen = opened("grondrecyclage_weeg_uitvoeren");
    screen.enter("keyNummerplaat", "2-xyz-999").enter("keyGrond", stored.gr_code).press(Qt::Key_Tab);
    screen.choose("cbxGrondLot", "Zeefzand fijn");
    EXPECT_EQ(screen.text("lblLotStatus"), "100,00 TON beschikbaar");
    screen.enter("keyProdukt", "zand");
    weigh(screen, 10'000);
    // The search dialog opens inside the next click, so its handler is set first. 2-X finds the
    // truck 2-XYZ-999, while the delivery of 1-ABC-123 is still open as well.
    onDialog("serweeg", [](const FormDriver& search) { search.type("2-X\n"); });
    opened("aanduider").click("weeg2");
    // The second weight closes the removal: 34000 - 10000 = 24000 kg net. The lot had 100 tonnes
    // and keeps 100 - 24 = 76.
    weigh(opened("grondrecyclage_weeg_uitvoeren"), 34'000);
    const Weeg removal = lastWeighing();
    EXPECT_EQ(std::tuple(removal.wg_status, removal.wg_netto, removal.wg_grond_lot), std::tuple("V", 24'000, "LOT1"));
    EXPECT_EQ(Grond_lot_beschikbaar("LOT1").tonnes, 76);
    EXPECT_EQ(open("grondrecyclage_lot", {"LOT1"}).text("lblBeschikbaar"), "76,00 beschikbaar");
}

TEST_F(SoilTest, ACodeThatNamesAFolderHoldsNoWayOutOfIt)
{
    const QString refusal = R"(Deze code wordt de naam van een map en mag geen schuine streep of ".." bevatten)";
    const FormDriver lot = open("grondrecyclage_lot");
    // The three codes cover a slash, the bare two dots and a single backslash. Messages are
    // emptied per round because ElementsAre demands exactly one.
    for (const char* typed : {"A/../../X", "..", "A\\B"}) {
        user.messages.clear();
        lot.press(keys::create).type(QString(typed) + "\n");
        EXPECT_THAT(user.messages, testing::ElementsAre(refusal)) << typed;
        user.answers = {Answer::Yes};
        lot.press(keys::undo);
    }
    // Any other refused code still says so.
    user.messages.clear();
    lot.press(keys::create).type("\n");
    EXPECT_THAT(user.messages, testing::ElementsAre("Ongeldige invoer !"));
    user.answers = {Answer::Yes};
    lot.press(keys::undo);
    EXPECT_EQ(Cursor<Grond_lot>().count(), 0);

    const FormDriver merge = open("grondrecyclage_grond_samenvoegproject");
    user.messages.clear();
    merge.press(keys::create).type("mp/1\n");
    EXPECT_THAT(user.messages, testing::ElementsAre(refusal));
    user.answers = {Answer::Yes};
    merge.press(keys::undo);
    // The next step creates a record again, which needs a form back in Browse; otherwise the
    // assertion stops here and prints the messages.
    ASSERT_EQ(merge.status(), FormStatus::Browse) << user.messages.join('|').toStdString();
    EXPECT_EQ(Cursor<Grond_samenvoegproject>().count(), 0);

    // A storage place of a merge project becomes a folder in the project's.
    merge.press(keys::create).type("mp1\n").enter("gs_omschrijving", "samenvoeg");
    merge.click("Stockageplaatsen").click("grond_samenvoegproject_stockageplaatsen_btDtNew").type("../vak\n\n");
    user.messages.clear();
    // The place name is checked when the merge project is saved. The refusal holds back the whole
    // record, so no merge project is stored without its places.
    merge.press(keys::save);
    EXPECT_THAT(user.messages, testing::ElementsAre(refusal));
    EXPECT_EQ(Cursor<Grond_samenvoegproject>().count(), 0);
    user.answers = {Answer::Yes};
    merge.press(keys::undo);

    // A lot stored before keeps working, in a folder of its own inside the archive.
    addRow("grond_lot", {{"gl_code", "OUD/../L"}, {"gl_omschrijving", "Van vroeger"}});
    const FormDriver old = open("grondrecyclage_lot", {"OUD/../L"});
    EXPECT_EQ(old.text("gl_omschrijving"), "Van vroeger");
    old.press(keys::edit).enter("gl_omschrijving", "Nog steeds").press(keys::save);
    EXPECT_EQ(find(Grond_lot::code, "OUD/../L")->gl_omschrijving, "Nog steeds");
}

TEST_F(SoilTest, ASoilProjectOfOneKindIsRefusedOnAWeighingOfTheOther)
{
    // The project is stored for incoming soil and the window is opened for outgoing.
    addRow("grond", {{"gr_code", "00000007"}, {"gr_soort", Soort::Aanvoer}});
    ms_weegsoort = Soort::Afvoer;
    opened("aanduider").click("weeg1");
    const FormDriver screen = opened("grondrecyclage_weeg_uitvoeren");
    // A typed 7 finds project 00000007, so the code is filled up with zeros before the lookup.
    screen.enter("keyNummerplaat", "1-abc-123").enter("keyGrond", "7");
    // value(0) gives an empty string when no message came, so the test fails instead of reading
    // past the list.
    EXPECT_EQ(user.messages.value(0), "Soort grond (aanvoer/afvoer) niet geldig voor deze weging");
    EXPECT_EQ(screen.focus(), "keyGrond");
}

} // namespace
} // namespace quendral

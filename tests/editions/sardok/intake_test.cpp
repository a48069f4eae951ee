/*
 * Drives the intake screen as an operator would, with typed codes, buttons and a simulated
 * weighbridge, and checks the stored weighing, the messages and the state of the screen. The base
 * fixture registers the edition, stores a supplier with its permitted combinations and starts a
 * station on lane 1. Tests mostly go from arrive() to weigh(), and through reopen() to a second
 * weigh(). Time comes from a test clock, so a reading only finishes when the clock is advanced.
 * The last fixture runs the same screen against a server whose line can be cut.
 */
#include "devices/hubs/gse.h"
#include "editions/routines/register_routines.h"
#include "editions/sardok/register_sardok.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/weighing.h"
#include "schema/comlvtr.h"
#include "schema/kwal.h"
#include "schema/tarra.h"
#include "support/db/server_relay.h"
#include "support/stations/site_test.h"
#include "support/ui/data_form_keys.h"
#include "support/weighing/sample_site.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/tickets/print_queue.h"

#include <QLabel>

namespace quendral {
namespace {

using testing::ElementsAre;

/// A supplier with a raw material, its quality, choice and origin, a transporter, two certificates, and a station on
/// lane 1 under the site's menu.
struct IntakeTest : SiteFormTest {
    explicit IntakeTest(Engine engine = Engine::Embedded) : SiteFormTest(ShippedRows::None, engine)
    {
        // Cleared before registering, so that nothing registered earlier mixes with the edition
        // set up below.
        clearEditions();
        registerWeighing();
        registerMasterdata();
        registerRoutines();
        registerSardok();
        appl.menu = "sardok.mpr";
        sysvar.weeg_versie = "-";
        ms_weegsoort = Soort::Aanvoer;
        // Tests that go on using the screen after a stored weighing, such as the follow-up and the
        // cut line, switch this off.
        sysvar.weegsluit = true;
        addRow("lvpx", {{"lv_cod", "000001"}, {"lv_nam", "Hout Noord"}, {"lv_rvc1", "BE12 3456"}});
        addRow("produkt", {{"pro_cod", "SPAAN"}, {"pro_naam", "Spaanders"}, {"pro_subgroep", "HOUT"}});
        addRow("produkt", {{"pro_cod", "SCHOR"}, {"pro_naam", "Schors"}});
        addRow("produkt", {{"pro_cod", "ZAAG"}, {"pro_naam", "Zaagsel"}});
        addRow("produkt", {{"pro_cod", "VERF"}, {"pro_naam", "Geverfd hout"}});
        // The four products differ in their standing with the supplier: SPAAN is accepted, ZAAG
        // gives a warning (W), VERF is blocked (B), and SCHOR has no combination at all.
        addRow("comlvgr", {{"clg_lev", "000001"}, {"clg_prod", "SPAAN"}});
        addRow("comlvgr",
               {{"clg_lev", "000001"}, {"clg_prod", "ZAAG"}, {"clg_alert", "W"}, {"clg_opm", "Nat zaagsel "}});
        addRow("comlvgr", {{"clg_lev", "000001"}, {"clg_prod", "VERF"}, {"clg_alert", "B"}, {"clg_opm", "Geweigerd"}});
        addRow("kwal", {{"kw_prod", "SPAAN"}, {"kw_kwal", "A1"}});
        addRow("keuzes", {{"kz_prod", "SPAAN"}, {"kz_kwal", "A1"}, {"kz_keuze", "K1"}});
        addRow("afkomst", {{"ak_lev", "000001"}, {"ak_prod", "SPAAN"}, {"ak_afk", "BOS"}});
        // Transporters are stored here as 12 and 13, while the supplier's combination holds
        // 000012; the screen has to match the two spellings.
        addRow("transp", {{"tr_cod", "12"}, {"tr_naam", "Trans Twaalf"}});
        addRow("transp", {{"tr_cod", "13"}, {"tr_naam", "Trans Dertien"}});
        addRow("comlvtr", {{"clt_lev", "000001"}, {"clt_trsp", "000012"}});
        addRow("comlvcer", {{"lt_lev", "000001"}, {"lt_typecer", "FSC"}, {"lt_verplicht", true}, {"lt_ref", "FSC-C1"}});
        addRow("comlvcer", {{"lt_lev", "000001"}, {"lt_typecer", "PEFC"}, {"lt_ref", "PEFC-7"}});
        // Only this plate has a stored tare. The default plate of arrive() has none, so a weighing
        // with it needs two readings.
        addRow("tarra", {{"tar_nrplaat", "1-ABC-123"}, {"tar_gewicht", 8'400}});
        addRow("tarra", {{"tar_nrplaat", "2-DEF-456"}});
        site.addLane(1);
        site.start();
    }
    ~IntakeTest() override
    {
        dropQueuedTickets();
        clearEditions();
        appl.menu.clear();
    }

    /// The station's first-weighing button, and the supplier and raw material typed in.
    FormDriver arrive(const QString& plate = "2-def-456")
    {
        opened("aanduider").click("weeg1");
        const FormDriver screen = opened("weeg_sardok");
        // The supplier goes first because the raw material is checked against that supplier's
        // combinations. The codes are typed short and in lower case, which the screen must turn
        // into 000001 and SPAAN.
        screen.enter("keyLeverancier", "1").enter("keyGrondstof", "spaan").enter("keyNummerplaat", plate);
        return screen;
    }

    // The load must be on the bridge before the click, and the five seconds give the reading time
    // to settle and be stored.
    void weigh(const FormDriver& screen, Decimal kg, const QString& button = "btnWeeg")
    {
        site.standOn(1, kg);
        screen.click(button);
        clock.advance(5s);
    }

    /// The station's second-weighing button, choosing the last weighing in its search.
    FormDriver reopen()
    {
        // Set up before the click, because the search opens while the click is still being
        // handled.
        onDialog("serweeg3", [](const FormDriver& search) { search.press(Qt::Key_Return); });
        opened("aanduider").click("weeg2");
        return opened("weeg_sardok");
    }
};

TEST_F(IntakeTest, FitsBesideTheStationsOnTheSmallestScreen)
{
    // 1366 pixels less the column of station windows and the frame of a window beside them.
    constexpr int room = 1366 - 412 - 20;
    // That leaves 934 pixels. Both languages are measured, since their labels differ in length.
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        const FormDriver screen = open("weeg_sardok", {true, 1});
        EXPECT_LE(screen.form().window()->sizeHint().width(), room) << taal;
        screen.close();
    }
}

TEST_F(IntakeTest, AWeighingInTwoReadingsKeepsItsSupplierDataAndItsDeductions)
{
    FormDriver screen = arrive();
    EXPECT_EQ(screen.text("txtRekening"), "BE12 3456");
    screen.enter("keyKwaliteit", "a1").enter("keyKeuze", "k1").enter("keyAfkomst", "bos");
    screen.enter("keyTransporteur", "12");
    EXPECT_EQ(screen.title(), "Weging grondstoffen(" + appl.user + " - " + tSlave[1].name.trimmed() + ")");
    weigh(screen, 24'380);
    Weeg wg = lastWeighing();
    // Status G stands for a weighing with one reading, V for a completed one.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_wg1a, wg.wg_lvnam, wg.wg_prnam, wg.wg_subgroep, wg.wg_trnam),
              std::tuple("G", 24'380, "Hout Noord", "Spaanders", "HOUT", "Trans Twaalf"));
    EXPECT_EQ(std::tuple(wg.wg_kwal, wg.wg_keuze, wg.wg_afkomst, wg.wg_lvrek, wg.wg_nr.size(), wg.wg_code.size()),
              std::tuple("A1", "K1", "BOS", "BE12 3456", 6, 8));

    screen = reopen();
    ASSERT_TRUE(screen.isOpen());
    EXPECT_EQ(screen.text("txt1aGewicht"), "24380");
    screen.enter("txtAftrekKg", "500").enter("txtAftrekPercent", "2");
    weigh(screen, 11'260);
    wg = lastWeighing();
    EXPECT_EQ(user.messages, QStringList());
    // The net is 24380 - 11260 = 13120. The kilograms come off first and the percentage after
    // that: 13120 - 500 = 12620, less 2% gives 12367.60. The other way round it would be 12357.60.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_bruto, wg.wg_tarra, wg.wg_netto, wg.wg_netres, wg.wg_wgstatus),
              std::tuple("V", 24'380, 11'260, 13'120, 12'367.60_d, 2));
    EXPECT_EQ(user.messages, QStringList());

    // What is complete keeps its results: another reading is refused.
    screen = open("weeg_sardok", {false, 1, wg.wg_code});
    weigh(screen, 9'000);
    EXPECT_EQ(user.messages.last(), "Deze weging is al afgewerkt");
    EXPECT_EQ(lastWeighing().wg_wg2a, 11'260);
}

TEST_F(IntakeTest, CodesAreCheckedAgainstTheSuppliersCombinations)
{
    const FormDriver screen = arrive();
    // In the product file, but not for this supplier.
    screen.enter("keyGrondstof", "schor");
    EXPECT_EQ(user.messages.last(), "Ongeldige invoer !");
    // A warning does not refuse the code, which stays on the screen. The stored remark ends in a
    // space that the message must not show.
    screen.enter("keyGrondstof", "zaag");
    EXPECT_EQ(std::tuple(user.captions.last(), user.messages.last()), std::tuple("Waarschuwing", "Nat zaagsel"));
    EXPECT_EQ(screen.text("keyGrondstof"), "ZAAG");
    // A transporter that exists, typed as a number, is looked up as the supplier's: 13 is not one of them.
    screen.enter("keyTransporteur", "13");
    EXPECT_EQ(user.messages.last(), "Ongeldige invoer !");
    screen.enter("keyTransporteur", "12");
    EXPECT_EQ(screen.text("keyTransporteur"), "12");

    // The certificate's region is required only where the supplier's certificate says so.
    screen.enter("keyCertificaat", "fsc");
    EXPECT_EQ(screen.text("txtReferentie"), "FSC-C1");
    weigh(screen, 20'000);
    EXPECT_EQ(user.messages.last(), "Er dient een referentie in gevuld te worden");
    EXPECT_EQ(weighingCount(), 0);
    // Changing the certificate is enough to let the same weighing through, and the reference
    // follows the new certificate.
    screen.enter("keyCertificaat", "pefc");
    weigh(screen, 20'000);
    EXPECT_EQ(weighingCount(), 1);
    EXPECT_EQ(lastWeighing().wg_ref, "PEFC-7");
}

TEST_F(IntakeTest, CombinationsEnteredInTheirFormsAreAcceptedOnTheScreen)
{
    open("kwal")
        .press(keys::create)
        .enter("kw_prod", "spaan")
        .enter("Tmqkeyinput1", "b2")
        .enter("kw_oms", "Fijn")
        .press(keys::save);
    EXPECT_TRUE(exists(Kwal::prkw, "SPAAN", "B2"));
    // The screen looks a transporter up padded to six, so the form stores it so.
    open("comlvtr").press(keys::create).enter("clt_lev", "1").enter("Tmqkeyinput1", "13").press(keys::save);
    EXPECT_TRUE(exists(Comlvtr::lvtr, "000001", "000013"));

    const FormDriver screen = arrive();
    // Counted beforehand, so that only refusals caused by the two codes below matter.
    const qsizetype refusals = user.messages.count("Ongeldige invoer !");
    screen.enter("keyKwaliteit", "b2").enter("keyTransporteur", "13");
    EXPECT_EQ(std::tuple(screen.text("keyKwaliteit"), screen.text("keyTransporteur")), std::tuple("B2", "13"));
    EXPECT_EQ(user.messages.count("Ongeldige invoer !"), refusals);
}

TEST_F(IntakeTest, ACombinationTakesOnlyAKnownTransporter)
{
    // The screen would refuse a transporter that is not in the transporters, whatever the combination says.
    const FormDriver form = open("comlvtr");
    form.press(keys::create).enter("clt_lev", "1").enter("Tmqkeyinput1", "14").press(keys::save);
    EXPECT_TRUE(user.messages.contains("Onbekende transporteur: 14")) << user.messages.join(" / ").toStdString();
    EXPECT_FALSE(exists(Comlvtr::lvtr, "000001", "000014"));
    // Stored unpadded there, it is found for its padded combination.
    addRow("transp", {{"tr_cod", "014"}, {"tr_naam", "Trans Veertien"}});
    // Saved again without retyping, so the refused form must have kept its entries. One
    // transporter now appears in three spellings: 14 as typed, 014 in its own table and 000014 in
    // the combination.
    form.press(keys::save);
    EXPECT_TRUE(exists(Comlvtr::lvtr, "000001", "000014"));
}

TEST_F(IntakeTest, ABlockedRawMaterialClosesTheScreenAndStoresNothing)
{
    const FormDriver screen = arrive();
    screen.enter("keyGrondstof", "verf");
    EXPECT_EQ(std::tuple(user.captions.last(), user.messages.last()), std::tuple("Blokkering", "Geweigerd"));
    EXPECT_FALSE(screen.isOpen());
    EXPECT_EQ(weighingCount(), 0);
}

TEST_F(IntakeTest, WithoutAKindThereIsNoPartyAndNoReading)
{
    // With this value none of the kinds is chosen, so the screen must ask for one before it takes
    // a reading.
    ms_weegsoort = 5;
    opened("aanduider").click("weeg1");
    const FormDriver screen = opened("weeg_sardok");
    screen.click("btnWeeg");
    EXPECT_EQ(user.messages.last(), "Kies eerst een soort weging.");
    screen.choose("optionWeegsoort", "Intern");
    screen.enter("txtLeverancier", "Eigen werf");
    // Neither supplier nor plate is needed.
    weigh(screen, 5'000);
    EXPECT_EQ(std::tuple(lastWeighing().wg_soort, lastWeighing().wg_lvnam), std::tuple(Soort::Intern, "Eigen werf"));
}

TEST_F(IntakeTest, AStoredTareMakesTheFirstWeighingAndIsKeptAtCompletion)
{
    user.answers = {Answer::Yes};
    const FormDriver screen = arrive("1-abc-123");
    screen.click("chkOpnameTarra");
    weigh(screen, 30'000);
    const Weeg wg = lastWeighing();
    // The stored tare counts as the first reading, so one visit to the bridge completes the
    // weighing: 30000 - 8400 = 21600. The tare reading also gets a number of its own.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_vasttar, wg.wg_wg1a, wg.wg_wg2a, wg.wg_netto),
              std::tuple("V", true, 8'400, 30'000, 21'600));
    EXPECT_EQ(wg.wg_wg1anr.size(), 6);
    // The tare is that of the weighing.
    EXPECT_EQ(find(Tarra::code, "1-ABC-123")->tar_gewicht, 8'400);
}

TEST_F(IntakeTest, ATrailerIsWeighedLessItsTruck)
{
    FormDriver screen = arrive();
    screen.click("chkAanhangwagen");
    weigh(screen, 18'000);
    const Weeg truck = lastWeighing();
    ASSERT_TRUE(screen.isOpen());
    EXPECT_EQ(screen.text("txtVrachtwagen"), truck.wg_nr);
    EXPECT_EQ(screen.text("keyNummerplaat"), "");
    weigh(screen, 31'500);
    const Weeg trailer = lastWeighing();
    EXPECT_NE(trailer.wg_code, truck.wg_code);
    // The trailer's reading is 31500 - 18000 = 13500, with the truck's weight kept beside it. The
    // supplier is carried over from the truck, but the raw material is not.
    EXPECT_EQ(std::tuple(trailer.wg_wgnrvw, trailer.wg_wg1a, trailer.wg_gw1avw, trailer.wg_lev, trailer.wg_prod),
              std::tuple(truck.wg_nr, 13'500, 18'000, "000001", ""));

    // Without its truck, the whole reading counts.
    Weeg gone = find(Weeg::code, truck.wg_code).value();
    remove(gone);
    screen = open("weeg_sardok", {false, 1, trailer.wg_code});
    weigh(screen, 9'000);
    EXPECT_EQ(std::tuple(lastWeighing().wg_wg2a, lastWeighing().wg_gw2avw), std::tuple(9'000, 0));
}

TEST_F(IntakeTest, ACompletedWeighingCanBeFollowedUpFromItsGross)
{
    FormDriver screen = arrive();
    weigh(screen, 12'000);
    screen = reopen();
    sysvar.weegsluit = false;
    screen.click("chkOpvolgweging");
    weigh(screen, 30'000);
    const Weeg followUp = lastWeighing();
    const Weeg completed = find(Weeg::code, Cursor<Weeg>().firstRecord()->wg_code).value();
    // The completed weighing points to its successor by both code and number. Its second reading,
    // 30000, becomes the first reading of the follow-up, which saves the truck another visit to
    // the bridge.
    EXPECT_EQ(std::tuple(completed.wg_status, completed.wg_opvolgnr, completed.wg_opvolgwg),
              std::tuple("V", followUp.wg_code, followUp.wg_nr));
    EXPECT_EQ(
        std::tuple(followUp.wg_status, followUp.wg_wg1a, followUp.wg_opvolging, followUp.wg_type, followUp.wg_nrplaat),
        std::tuple("G", 30'000, true, WeegType::Second, "2-DEF-456"));
    // The screen holds the follow-up, whose plate stays.
    EXPECT_FALSE(screen.isEditable("keyNummerplaat"));
}

TEST_F(IntakeTest, TypedWeightsCompleteAtOnceAndCancellingStoresNothing)
{
    // Lane 1 now takes typed weights, so the weighing button opens a dialog instead of reading the
    // bridge.
    gse[1].Manual = true;
    FormDriver screen = arrive();
    // Escape must drop the weight already typed: nothing is stored and the screen still shows 0.
    onDialog("wgmanueel", [](const FormDriver& dialog) { dialog.enter("gewicht1", "500").press(Qt::Key_Escape); });
    screen.click("btnWeeg");
    clock.advance(1s);
    EXPECT_EQ(weighingCount(), 0);
    EXPECT_EQ(screen.text("txt1aGewicht"), "0");

    onDialog("wgmanueel", [](const FormDriver& dialog) {
        dialog.enter("gewicht1", "25000").enter("gewicht2", "9000").click("btOk");
    });
    screen.click("btnWeeg");
    clock.advance(1s);
    const Weeg wg = lastWeighing();
    // With both weights typed there is no open first weighing in between: status goes straight to
    // V, with the heavier weight as gross.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_manueel, wg.wg_bruto, wg.wg_tarra), std::tuple("V", true, 25'000, 9'000));
}

TEST_F(IntakeTest, PartialReadingsAddUpAndTheDimensionsGiveTheVolume)
{
    sysvar.deelweeg = true;
    sysvar.volume = "M3";
    const FormDriver screen = arrive();
    screen.enter("txtAfm1", "2").enter("txtAfm2", "1.5").enter("txtAfm3", "1");
    screen.enter("txtAfm4", "1").enter("txtAfm5", "1").enter("txtAfm6", "0.5");
    // Two sets of three dimensions are multiplied and added: 2 x 1.5 x 1 = 3 and 1 x 1 x 0.5 =
    // 0.5, together 3.50. As the volume is calculated, it cannot be typed over.
    EXPECT_EQ(std::tuple(screen.text("txtVolume"), screen.text("txtVolumeEenheid")), std::tuple("3.50", "M3"));
    EXPECT_FALSE(screen.isEditable("txtVolume"));

    screen.click("btnDeelweging2");
    EXPECT_EQ(user.messages.last(), "Doe eerst de eerste deelweging.");
    // The first partial reading stays on the screen; the weighing is stored only with the second
    // one, which then holds both.
    weigh(screen, 14'000, "btnDeelweging1");
    EXPECT_EQ(weighingCount(), 0);
    weigh(screen, 16'000, "btnDeelweging2");
    const Weeg wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_wg1a, wg.wg_wg1b, wg.wg_vol1, wg.wg_voleh), std::tuple(14'000, 16'000, 3.5_d, "M3"));
}

TEST_F(IntakeTest, AnEmptyBridgeIsNoReading)
{
    const FormDriver screen = arrive();
    weigh(screen, 0);
    EXPECT_EQ(weighingCount(), 0);
    const auto state = [&] { return screen.control("weights").widget()->findChild<QLabel*>("state")->text(); };
    EXPECT_EQ(state(), "Weegbrug leeg: weeg opnieuw");
    // A truck that drives on is not taken for the one that left until the operator weighs it.
    site.standOn(1, 24'380);
    clock.advance(5s);
    EXPECT_EQ(std::pair(weighingCount(), state()), std::pair(0LL, QString("Weegbrug leeg: weeg opnieuw")));
    weigh(screen, 24'380);
    EXPECT_EQ(std::pair(lastWeighing().wg_wg1a, lastWeighing().wg_status), std::pair(24380_d, QString("G")));
}

TEST_F(IntakeTest, ClosingDuringAReadingWithdrawsTheRequest)
{
    // A restless scale never settles, so the request is still pending when the screen is closed.
    site.scale(1).restless = true;
    clock.advance(1s);
    const FormDriver screen = arrive();
    screen.press(Qt::Key_PageDown);
    clock.advance(2s);
    screen.click("btnAnnuleren");
    EXPECT_FALSE(screen.isOpen());
    // A request left standing could deliver a weight for a screen that no longer exists.
    EXPECT_EQ(gse[1].Requests.code, IndicatorRequest::None);
    EXPECT_EQ(weighingCount(), 0);
}

/// The line to the server is cut as the intake commits, and comes back a while later.
struct IntakeDoubtTest : IntakeTest {
    IntakeDoubtTest() : IntakeTest(Engine::Server) {}

    // The order of these members matters: the relay must exist before the workstation connects
    // through it, and the workstation before it is made the current database. The base constructor
    // has run by then, so its rows are not stored through the relay.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    UseDatabase use{workstation};
};

// Once the server says that the weighing is stored, the screen stands on it: weighed again, it is the same weighing.
TEST_F(IntakeDoubtTest, AWeighingStoredAfterAllIsTheOneOnTheScreen)
{
    sysvar.weegsluit = false;
    const FormDriver screen = arrive();
    // The server has committed the weighing but its answer is lost, so the screen cannot know yet
    // whether the weighing was stored.
    relay.cutAtCommit(ServerRelay::Cut::AfterCommit, "weeg");
    weigh(screen, 24'380);
    // Without a real cut the rest of the test would prove nothing.
    ASSERT_TRUE(relay.isDown());
    relay.restore();
    clock.advance(5s);
    EXPECT_EQ(user.messages.last(), "De server zegt nu dat de weging bewaard is.");
    weigh(screen, 24'400);
    // One record with the new weight of 24400 shows that the second reading replaced the first; a
    // screen that had taken the first as lost would have stored a second weighing.
    ASSERT_EQ(weighingCount(), 1);
    EXPECT_EQ(lastWeighing().wg_wg1a, 24'400);
    failures.clear();
}

} // namespace
} // namespace quendral

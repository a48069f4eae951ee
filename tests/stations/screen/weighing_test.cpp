/*
 * Follows weighings from the button to the stored record, the ticket and the silo stock, with a
 * simulated scale and a test clock. A test opens a screen, puts a weight on the bridge, starts the
 * reading and advances the clock, after which the form, the messages and the database must agree.
 * Besides the plain first and second weighing it covers readings that fail or are cancelled,
 * manual and simulated weights, follow-ups, refusals and editions. The last groups share the
 * bridge with a lane or another workstation, and cut the line to the server during the commit.
 */
#include "devices/hubs/bridge.h"
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/exchange/exports.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/weeg_beton.h"
#include "screen_test.h"
#include "stations/indicator/workstation_hold.h"
#include "support/db/server_relay.h"
#include "support/ui/grid_driver.h"
#include "support/ui/shown_texts.h"
#include "support/ui/small_screen.h"
#include "weighing/screen/tmqweeg.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Adds nothing to the fixture; the groups further down derive from ScreenTest themselves, because
// they need helpers or another database engine.
struct WeighingTest : ScreenTest {};

TEST_F(WeighingTest, WaitsForAStableWeightAndShowsTheNetMeanwhile)
{
    const FormDriver form = weighedIn();
    // While this is set the scale does not settle, so a reading that has started stays pending
    // however far the clock goes.
    site.scale(1).restless = true;
    site.driveOn(1, 12'000);
    clock.advance(1s);
    form.press(Qt::Key_PageDown);
    clock.advance(20s);
    EXPECT_EQ(display(form, "stability"), "Onstabiel");
    EXPECT_EQ(display(form, "first"), "32000 kg");
    // The inputs are locked during the reading, so that the record cannot change between the
    // request and the save.
    EXPECT_FALSE(form.isEditable("keyKlantLeverancier"));
    form.snapshot("weeg_waiting");
    // Closing is refused while a reading is pending; the form must still be there to receive the
    // weight.
    form.close();
    ASSERT_TRUE(form.isOpen());

    // The silo's row stays locked until the end of the test. The save must succeed all the same,
    // and the stock must still rise by 32,000 - 12,000 = 20,000 kg.
    const Lock siloInUse(*find(Silo::code, "000001"));
    site.scale(1).restless = false;
    clock.advance(5s);
    EXPECT_FALSE(form.isOpen());
    const Weeg wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_bruto, wg.wg_tarra, wg.wg_prijs, wg.wg_klnam, wg.wg_weegbrug),
              std::tuple("V", 32'000, 12'000, 12.5_d, "JANSSENS", "1"));
    // Each of the two readings has its own alibi number, and the second weighing draws the next
    // weighing number.
    EXPECT_EQ(std::tuple(wg.wg_wg1aalibinr, wg.wg_wg2aalibinr, wg.wg_wg2anr), std::tuple(1, 2, "000002"));
    EXPECT_EQ(siloStock(), 20'000);
    EXPECT_THAT(tickets(), ElementsAre("IN 32000", "NET 20000"));
    EXPECT_EQ(user.messages, QStringList());
}

TEST_F(WeighingTest, TheFrenchScreenSpeaksFrenchWhileItReads)
{
    // Set before the form is opened, so that its captions are built in French as well as the texts
    // that appear during the reading.
    appl.taal = "F";
    const FormDriver form = weighedIn();
    site.scale(1).restless = true;
    site.driveOn(1, 12'000);
    clock.advance(1s);
    form.press(Qt::Key_PageDown);
    clock.advance(5s);
    EXPECT_EQ(user.statusLine, "Lecture du poids ...");
    EXPECT_EQ(display(form, "state"), "En attente d'un poids stable ...");
    // Looks over the form for texts left in Dutch while the reading is still pending; an empty
    // list means that none was found.
    EXPECT_EQ(shownInDutch(form.form()), QStringList());
    site.scale(1).restless = false;
    clock.advance(5s);
    EXPECT_FALSE(form.isOpen());
}

struct EmptyBridgeTest : ScreenTest {
    /// Starts the reading while the truck's weight still moves, and lets the truck drive off before it settles: the
    /// bridge then stands still within its zero weight, on the side below zero.
    void driveOffWhileSettling(const FormDriver& form)
    {
        // Widens what counts as empty to 20 kg. The -20 below lies just on that border, so it is a
        // steady weight that still may not be stored.
        tSlave[1].Regs.ad_nulgewicht = 20;
        site.scale(1).restless = true;
        site.driveOn(1, 20'000);
        clock.advance(1s);
        form.press(Qt::Key_PageDown);
        clock.advance(5s);
        EXPECT_EQ(display(form, "state"), "Wachten op een stabiel gewicht ...");
        // The order matters: the reading was still open when the truck left, so the first steady
        // weight it can get is that of the empty bridge.
        site.scale(1).restless = false;
        site.standOn(1, -20);
        clock.advance(10s);
        EXPECT_EQ(display(form, "state"), "Weegbrug leeg: weeg opnieuw");
        EXPECT_TRUE(form.isOpen());
    }

    /// The next truck drives on: the screen that its own truck left does not take it, until the operator weighs.
    void nextTruckWaitsForTheOperator(const FormDriver& form, Decimal kg)
    {
        site.standOn(1, kg);
        clock.advance(5s);
        EXPECT_EQ(display(form, "state"), "Weegbrug leeg: weeg opnieuw");
        // The text alone would not prove it: no request for a weight may be open at the indicator
        // either, or the next truck would be weighed for this record.
        EXPECT_FALSE(gse[1].Requests.isOpen(IndicatorRequest::RGW)) << "nobody asks the bridge for its weight";
        // Pressing the key again starts a new reading, and this one takes the weight that stands
        // there.
        form.press(Qt::Key_PageDown);
        clock.advance(5s);
    }
};

TEST_F(EmptyBridgeTest, IsNoFirstWeighingAndDrawsNoNumber)
{
    const FormDriver form = arrive();
    driveOffWhileSettling(form);
    EXPECT_EQ(weighingCount(), 0);
    EXPECT_THAT(tickets(), ElementsAre());

    // The next truck stands still for five seconds and nothing is stored, as the screen stopped
    // asking when the bridge was found empty.
    site.driveOn(1, 24'000);
    clock.advance(5s);
    EXPECT_EQ(weighingCount(), 0);
    nextTruckWaitsForTheOperator(form, 24'000);
    EXPECT_FALSE(form.isOpen());
    const Weeg wg = lastWeighing();
    // Number 000001 shows that the reading of the empty bridge used none up; otherwise this
    // weighing would be 000002.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_wg1a, wg.wg_nr, wg.wg_wg1anr),
              std::tuple("G", 24'000, "000001", "000001"));
    EXPECT_THAT(tickets(), ElementsAre("IN 24000"));
    EXPECT_EQ(user.messages, QStringList());
}

/// A restless truck drives off and its bridge never settles near zero: the truck has left all the same, and the one
/// that drives on next and stands still is not this record's.
TEST_F(EmptyBridgeTest, ATruckThatLeavesARestlessBridgeEndsTheReadingStableOrNot)
{
    const FormDriver form = arrive();
    tSlave[1].Regs.ad_nulgewicht = 20;
    site.scale(1).restless = true;
    site.driveOn(1, 24'000);
    clock.advance(1s);
    form.press(Qt::Key_PageDown);
    clock.advance(5s);
    // The load goes to zero while the scale is still restless, so the end of the reading has to
    // come from the low weight, not from a steady one.
    site.driveOn(1, 0);
    clock.advance(10s);
    EXPECT_EQ(display(form, "state"), "Weegbrug leeg: weeg opnieuw");

    site.scale(1).restless = false;
    site.standOn(1, 19'000);
    clock.advance(10s);
    // Nobody has pressed PageDown again, so 19,000 kg standing still is not enough to store a
    // weighing.
    EXPECT_EQ(weighingCount(), 0);
    EXPECT_TRUE(form.isOpen());
}

TEST_F(EmptyBridgeTest, LeavesTheOpenWeighingOpen)
{
    const FormDriver form = weighedIn();
    driveOffWhileSettling(form);
    // The net of the departed truck is wiped, so that no difference with an empty bridge stays on
    // the screen.
    EXPECT_EQ(display(form, "net"), "");
    Weeg wg = lastWeighing();
    // The record is as the first weighing left it: still open, without second weight, second
    // number or net.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_wg2a, wg.wg_wg2anr, wg.wg_netto), std::tuple("G", 0, "", 0));
    EXPECT_THAT(tickets(), ElementsAre("IN 32000"));

    nextTruckWaitsForTheOperator(form, 12'000);
    // Read again, as the copy above does not follow the database. The net is now 32,000 - 12,000 =
    // 20,000 kg, in the same single record.
    wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_netto, wg.wg_wg2anr), std::tuple("V", 20'000, "000002"));
    EXPECT_EQ(weighingCount(), 1);
    EXPECT_THAT(tickets(), ElementsAre("IN 32000", "NET 20000"));
}

TEST_F(WeighingTest, CancellingAReadingLeavesNoAnswerForTheNextTruck)
{
    // A restless scale keeps the request unanswered, so the cancel below comes while the indicator
    // still has it.
    site.scale(1).restless = true;
    clock.advance(1s);
    const FormDriver form = arrive();
    form.press(Qt::Key_PageDown);
    clock.advance(2s);
    form.click("btnAnnuleren");
    // The request must be withdrawn at the indicator as well as on the screen. Left there, it
    // would be answered with the weight of whichever truck stands on the bridge next.
    EXPECT_EQ(gse[1].Requests.code, IndicatorRequest::None);
    EXPECT_EQ(weighingCount(), 0);
}

TEST_F(WeighingTest, ASilentIndicatorIsOffLineOnTheOpenScreenWhileItIsTriedAgain)
{
    const FormDriver form = weighedIn();
    site.standOn(1, 12'000);
    clock.advance(1s);
    // Joins three lines of the display into one text, so that a combination that belongs together
    // is compared as a whole, such as a weight shown beside "Off-line".
    const auto shown = [&] {
        return display(form, "live") + '|' + display(form, "stability") + '|' + display(form, "net");
    };
    // The net is worked out live, before anything is weighed: the first weight of 32,000 less the
    // 12,000 on the bridge.
    EXPECT_EQ(shown(), "12000 kg|Stabiel|20000 kg");

    site.faults(1).silent = true;
    site.waitUntil("bridge 1 off-line", [&] { return gse[1].OffLine; });
    // A set keeps each different display once. If a single second out of the 70 showed an old
    // weight, it would hold a second element and the check below would fail.
    std::set<QString> seen;
    // Seventy seconds take in three resets, at 0, 30 and 60. A reset alone may not bring the
    // weight or its stability back, since the indicator has not answered.
    for (int second = 0; second < 70; ++second) {
        // As the centre's reset does: its commands go out again, and it has not answered since.
        if (second % 30 == 0)
            gse[1].putBackOnLine();
        clock.advance(1s);
        seen.insert(shown());
    }
    EXPECT_THAT(seen, ElementsAre("-|Off-line|"));

    // The indicator can answer again before it is put back on line, so this time the attempt
    // succeeds and the earlier display returns by itself.
    site.faults(1).silent = false;
    gse[1].putBackOnLine();
    site.waitUntil("bridge 1 back", [&] { return display(form, "stability") == "Stabiel"; });
    EXPECT_EQ(shown(), "12000 kg|Stabiel|20000 kg");
}

TEST_F(WeighingTest, TheStandardScreenAsksWhichOpenWeighingIsMeant)
{
    // Leaves weighing 000001 complete; the next line leaves 000002 open. The search may therefore
    // offer just the second one.
    weigh(weighedIn(), 12'000);
    weigh(arrive(), 30'000);
    // Beside the stations' dock, whose weights stay in sight.
    const SmallScreen screen;
    onDialog("serweeg", [&](const FormDriver& search) {
        EXPECT_TRUE(screen.desk().contains(search.form().outerWindow()->frameGeometry()));
        EXPECT_THAT(GridDriver(search).texts(3), ElementsAre("000002"));
        // The beginning of the plate is enough to find the row, and Enter takes it.
        search.type("1-A\n");
    });
    // A type is given in place of a record code, which is why the search has to ask. With a code,
    // as in the next line, there is no question, and a code that does not exist opens no form.
    EXPECT_EQ(open("weeg", {false, 1, WeegType::Second}).text("txtWeegnummer"), "000002");
    EXPECT_FALSE(open("qerna_weeg_uitvoeren", {false, 1, "00000099"}).isOpen());
}

TEST_F(WeighingTest, OnTheSmallestScreenItShowsItsPlateAndItsWeightsWholeBesideTheDock)
{
    // Has to exist before the forms open and until the last check, as they are laid out and
    // measured against this desktop.
    const SmallScreen screen({1024, 768});
    for (const char* taal : {"N", "F"}) {
        SCOPED_TRACE(taal);
        appl.taal = taal;
        const FormDriver form = arrive();
        form.snapshot(QString("weeg-1024-") + taal);
        EXPECT_EQ(screen.outOfReach(form.form()), QStringList());
        EXPECT_EQ(SmallScreen::scrollsSideways(form.form()), QStringList());
        EXPECT_EQ(SmallScreen::cutOff(form.form()), QStringList());
        // Escape on a form with typed inputs asks a question first; the prepared Yes lets it
        // close, so that the other language starts with a new form.
        user.answers = {Answer::Yes};
        form.press(Qt::Key_Escape);
        closeAllForms();
    }
    appl.taal = "N";
}

TEST_F(WeighingTest, PartialWeighingsAreAddedAndSavedOnce)
{
    // Set before the form opens, as it brings the buttons for partial weighings.
    sysvar.deelweeg = true;
    const FormDriver form = arrive();
    // The second part without a first is refused with a message. Nothing has been read, so the
    // form can go straight on with the first part.
    form.click("btnDeelweeg2");
    EXPECT_THAT(user.messages, ElementsAre(KiesTaal("Weging.Eerst eerste deelweging")));
    weigh(form, 14'000, "btnDeelweeg1");
    // The first part lives on the screen alone; no record exists until the second is added.
    EXPECT_EQ(weighingCount(), 0);
    EXPECT_EQ(display(form, "state"), "Eerste deelweging: 14000 kg");
    weigh(form, 18'000, "btnDeelweeg2");
    // 14,000 + 18,000 = 32,000 kg on a single ticket: the two parts are printed as one first
    // weighing.
    EXPECT_THAT(tickets(), ElementsAre("IN 32000"));
}

TEST_F(WeighingTest, ACombinedIndicatorReadsBothBridges)
{
    TestDevices::addIndicator(2);
    // This indicator has no bridge of its own here: its weighing takes the a weight from bridge 1
    // and the b weight from bridge 2.
    TestDevices::addIndicator(3).prot = IndicatorProtocol::Vanst;
    site.standOn(1, 14'000);
    open("weeg", {true, 3}).enter("keyNummerplaat", "X").press(Qt::Key_PageDown);
    // The test answers for bridge 2 itself, so it has to wait until the request is open; an answer
    // given earlier would belong to no request.
    site.waitUntil("bridge 2 is asked", [] { return gse[2].Requests.isOpen(IndicatorRequest::RGW); });
    gse[2].Requests.answerWith(18'000);
    clock.advance(1s);
    // The two weights stay apart in the record, 14,000 in wg_wg1a and 18,000 in wg_wg1b.
    EXPECT_EQ(std::pair(lastWeighing().wg_wg1a, lastWeighing().wg_wg1b), std::pair(14000_d, 18000_d));
}

TEST_F(WeighingTest, InSimulationTheWeightIsTheSimulatedOne)
{
    // No line asks an indicator then, so no station answers.
    appl.sim = true;
    // Both values belong to the whole program and would reach the next tests, so they are put back
    // however this test ends.
    const auto real = qScopeGuard([] {
        appl.sim = false;
        appl.gewicht = 0;
    });
    const FormDriver form = arrive();
    form.click("btnWeeg");
    clock.advance(2s);
    EXPECT_EQ(weighingCount(), 0) << "a simulated empty bridge is no weighing either";
    // A simulated weight that appears later does not revive the earlier attempt. It takes a second
    // click to store the 21,000 kg.
    appl.gewicht = 21'000;
    clock.advance(2s);
    EXPECT_EQ(weighingCount(), 0);
    form.click("btnWeeg");
    clock.advance(2s);
    EXPECT_EQ(std::pair(lastWeighing().wg_status, lastWeighing().wg_wg1a), std::pair(QString("G"), 21000_d));
}

TEST_F(WeighingTest, APreparatoryWeighingReadsNothingAndGoesOnAsAFirst)
{
    weigh(arrive("weeg", WeegType::Preparatory), 9'000);
    // The 9,000 kg on the bridge is ignored: the record is stored with a first weight of 0.
    EXPECT_EQ(lastWeighing().wg_wg1a, 0);
    weigh(reopen(), 32'000);
    EXPECT_THAT(tickets(), ElementsAre("VOOR", "IN 32000"));
    // Reopened and weighed, the prepared record becomes the first weighing itself, and no second
    // record is made beside it.
    EXPECT_EQ(weighingCount(), 1);
}

TEST_F(WeighingTest, ManualWeightsCanBeCancelledAndCanCompleteAtOnce)
{
    gse[1].Manual = true;
    const FormDriver form = arrive();
    // Each handler has to be registered before the weighing that opens its dialog. Here 500 is
    // typed and then dropped with Escape; the next one closes the window instead. Both must store
    // nothing.
    onDialog("wgmanueel", [](const FormDriver& dialog) { dialog.type("500").press(Qt::Key_Escape); });
    // The bridge stays at 0, so a stored weight can only have come from the dialog.
    weigh(form, 0);
    onDialog("wgmanueel", [](const FormDriver& dialog) { dialog.enter("gewicht1", "500").close(); });
    weigh(form, 0);
    EXPECT_EQ(weighingCount(), 0);
    // Two weights entered together complete the weighing at once: 30,000 - 11,000 = 19,000 kg,
    // with a NET ticket and no IN ticket before it.
    onDialog("wgmanueel", [](const FormDriver& dialog) {
        dialog.enter("gewicht1", "30000").enter("gewicht2", "11000").click("btOk");
    });
    weigh(form, 0);
    EXPECT_TRUE(lastWeighing().wg_manueel);
    EXPECT_THAT(tickets(), ElementsAre("NET 19000"));
}

TEST_F(WeighingTest, AKnownTareCompletesInOneWeighingAndACompleteOneIsNotWeighedAgain)
{
    // The fixture has the form close after a completed save. Here it must stay open, as the test
    // tries to weigh the completed record once more.
    sysvar.weegsluit = false;
    changeRow("tarra", {{"tar_gewicht", 14'000}});
    user.answers = {Answer::Yes};
    const FormDriver form = arrive();
    site.standOn(1, 32'000);
    clock.advance(1s);
    // The known tare already counts in the live net: 32,000 - 14,000 = 18,000 kg.
    EXPECT_EQ(display(form, "net"), "18000 kg");
    weigh(form, 32'000);
    form.snapshot("weeg_complete");
    // Another weight, so that a second save would show in the record. It is refused, and wg_wg2a
    // keeps 32,000.
    weigh(form, 40'000);
    EXPECT_EQ(user.messages.last(), "Deze weging is al afgewerkt");
    form.click("btnAfsluiten");
    // The tare takes the place of the first weighing, so the weight from the bridge is stored as
    // the second.
    EXPECT_EQ(std::tuple(lastWeighing().wg_vasttar, lastWeighing().wg_wg2a), std::tuple(true, 32'000));
    EXPECT_THAT(tickets(), ElementsAre("NET 18000"));
}

TEST_F(WeighingTest, AFollowUpStartsFromTheGrossAndKeepsItsVehicle)
{
    const FormDriver form = weighedIn();
    // With the box ticked, completing this record starts another one. The truck has 20,000 kg left
    // on it after the part that was unloaded.
    weigh(form.click("cbxOpvolgweging"), 20'000);
    const Weeg next = lastWeighing();
    // The new record begins with 32,000 kg, the gross of the one before, and takes over its
    // product. It is open, as it has no second weight yet.
    EXPECT_EQ(std::tuple(next.wg_status, next.wg_wg1a, next.wg_wg2a, next.wg_prod), std::tuple("G", 32'000, 0, "PUIN"));
    // The completed record points to its follow-up by code, not by weighing number.
    EXPECT_EQ(find(Weeg::nr, "000001")->wg_opvolgnr, next.wg_code);

    const FormDriver followUp = reopen();
    // The follow-up belongs to the truck that still stands there, so its plate is fixed.
    EXPECT_FALSE(followUp.isEditable("keyNummerplaat"));
    weigh(followUp, 12'000);
    // Worked out from the gross taken over: 32,000 - 12,000 = 20,000 kg.
    EXPECT_EQ(lastWeighing().wg_netto, 20'000);
    EXPECT_EQ(weighingCount(), 2);
}

TEST_F(WeighingTest, ClosingAfterARefusedSignatureStoresOnlyTheInputs)
{
    sysvar._signpad = true;
    const FormDriver form = weighedIn();
    // Typed before the signature is refused, so it is an input that has to survive the refused
    // save.
    form.enter("keyOplegger", "Q-1");
    onDialog("quendral_signpad", [](const FormDriver& pad) { pad.press(Qt::Key_Escape); });
    weigh(form, 12'000);
    // Closing stores the inputs and no more: the 12,000 kg read for the refused save must appear
    // neither in the record nor in the stock.
    form.click("btnAfsluiten");
    const Weeg wg = lastWeighing();
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_wg2a, wg.wg_netto, wg.wg_nrplaat_oplegger), std::tuple("G", 0, 0, "Q-1"));
    EXPECT_EQ(siloStock(), 0);
}

TEST_F(WeighingTest, AFailingScriptKeepsTheWeighingOnScreenAndAFailingExportCostsNothing)
{
    // Makes the product's net weight come from a script named X. The file written below is that
    // script, and it fails on purpose.
    changeRow("praanv", {{"av_berekening_netto", "X"}});
    const QString script = dossier.writeFile(dossier.homePath("berekening_netto/X.lua"), "error('stuk')");
    const FormDriver form = weighedIn();
    weigh(form, 12'000);
    EXPECT_THAT(user.messages.last().toStdString(), HasSubstr("stuk"));
    // The script fails before the record is completed, so the weighing stays open with its first
    // weight and can be tried again.
    EXPECT_EQ(lastWeighing().wg_status, "G");

    // With the script gone the net is the plain difference, and the same form can be weighed
    // again.
    QFile::remove(script);
    // Unlike the net script, this one runs after the weighing is stored, so its failure may only
    // give a message.
    dossier.writeFile("export/expweeg.lua", "error('geen schijf')");
    // The export by definition fails too: its file would be in a folder that is a file.
    Definition exports = loadDefinition("weeg", "WEEG2");
    exports.exports.kind = FileKind::Separated;
    exports.exports.file = dossier.writeFile(dossier.homePath("geblokkeerd"), "x") + "/wegingen.csv";
    exports.exports.lines = {{.expression = "wg_netto"}};
    saveDefinition(exports);
    // Exports by definition run through this service, so it has to be connected for the second
    // failure to occur.
    applServices.exportRecord = exportRecord;
    sysvar.weeg_exportN[2] = true;
    weigh(form, 11'000);
    EXPECT_THAT(user.messages.join('\n').toStdString(), HasSubstr("geen schijf"));
    EXPECT_THAT(user.messages.join('\n').toStdString(), HasSubstr("De export WEEG2 is mislukt"));
    EXPECT_THAT(tickets(), ElementsAre("IN 32000", "NET 21000"));
    // The stock holds 32,000 - 11,000 = 21,000 kg and nothing else. Had the failed attempt booked
    // its 20,000 kg too, it would show here.
    EXPECT_EQ(siloStock(), 21'000);
    EXPECT_EQ(lastWeighing().wg_netto, 21'000);
}

TEST_F(WeighingTest, ARefusedLoadGetsNoTicket)
{
    weigh(arrive().click("chkWeigeren"), 32'000);
    // The refused load is stored as a weighing all the same; it is the ticket that is left out.
    EXPECT_TRUE(lastWeighing().wg_geweigerd);
    EXPECT_EQ(tickets(), QStringList());
}

TEST_F(WeighingTest, ConcreteIsSoldByVolumeOnAnOrder)
{
    addRow("order_beton", {{"od_code", "00000007"},
                           {"od_klt", "000001"},
                           {"od_produkt", "BETON"},
                           {"od_besteld", 30},
                           {"od_toeslag_pomp", "POMP"}});
    // The known tare lets the delivery be completed in one go, without a first weighing.
    changeRow("tarra", {{"tar_gewicht", 14'000}});
    // Used twice: once to deliver on the order, and afterwards to see what the order says about
    // that delivery. The volume is typed with a decimal comma, as an operator would, and answers a
    // question that comes up during the entries.
    const auto openOnOrder = [this] {
        const FormDriver form = open("weeg", {true, 1});
        user.inputs = {"7,5"};
        return FormDriver(form.click("cbxM3").enter("keyOrder", "7").enter("keyNummerplaat", "1-ABC-123"));
    };
    onDialog("tmqweeg_m3", [](const FormDriver& dialog) { dialog.press(Qt::Key_PageDown); });
    openOnOrder().click("wg_opntar").press(Qt::Key_PageDown);

    const Weeg wg = lastWeighing();
    // Kind and product were never typed: they follow from the order. The volume is stored as 7.5.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_soort, wg.wg_prnam, wg.wg_gwm3), std::tuple("V", 2, "Beton C25", 7.5_d));
    EXPECT_EQ(find(Weeg_beton::code, wg.wg_code)->wg_toeslag_pomp, "POMP");
    // The delivery must leave the stored tare of the plate as it was.
    EXPECT_EQ(find(Tarra::code, "1-ABC-123")->tar_gewicht, 14'000);
    // Opened again, the order counts the first delivery: 7.5 of the 30 m3 ordered.
    EXPECT_EQ(openOnOrder().text("lblOrderStatus"), "7.5 / 30 m3");
}

TEST_F(WeighingTest, AProductByVolumeAndWithSelectionsAsksForThemBeforeTheSave)
{
    // The first selection is on by default and the third is not, so one click turns the first off
    // and the third on.
    addRow("produkt_selecties", {{"ps_code", "S"},
                                 {"ps_selectie1_oms", "Droog"},
                                 {"ps_selectie1_default", true},
                                 {"ps_selectie3_oms", "Zuiver"}});
    changeRow("praanv", {{"av_eh", "M3"}, {"av_selectie", "S"}});
    // Prepares the answers for one save: the volume first, then the selections. Both dialogs come
    // up at each weighing, so this is called again before the second.
    const auto answer = [this](const QString& box) {
        onDialog("tmqweeg_m3", [](const FormDriver& dialog) { dialog.type("12").click("btOk"); });
        onDialog("tmqproduktselectiesweeg", [box](const FormDriver& dialog) {
            dialog.click(box).snapshot("selecties");
            dialog.type("\n");
        });
    };
    answer("cbxSelectie1");
    const FormDriver form = weighedIn();
    answer("cbxSelectie3");
    weigh(form, 12'000);
    const Weeg wg = lastWeighing();
    // The first choice survives the second weighing: selection 1 stays off instead of returning to
    // its default. The volume is 12 and not 24, as the second answer replaces the first.
    EXPECT_EQ(std::tuple(wg.wg_gwm3, wg.wg_selectie1, wg.wg_selectie3), std::tuple(12, false, true));
}

TEST_F(WeighingTest, APickUpIsItsProductLines)
{
    sysvar.weeg_produkten = true;
    addRow("produkt", {{"pro_cod", "ZAK"}, {"pro_naam", "Big bag"}});
    // A pick-up has no bridge; this value stands where the other tests give the number of an
    // indicator.
    const FormDriver form = open("weeg", {true, pickUpIndicator});
    // The plate must not exist on this form at all, so it is looked up as a control. The other two
    // are checked for being visible.
    EXPECT_FALSE(form.form().control("keyNummerplaat") || form.isVisible("frameExtra") ||
                 form.isVisible("btnAfsluiten"));
    onDialog("tmqweegfiche_produkten", [this](const FormDriver& lines) {
        for (const char* quantity : {"3", "4"}) {
            // Registered from within the outer handler, as this dialog opens on top of the list.
            // Each lap needs its own before the click.
            onDialog("tmqweegfiche_produkten_toevoegen",
                     [quantity](const FormDriver& line) { line.type("zak\n").type(quantity).click("btOk"); });
            lines.click("buttonToevoegen");
        }
        lines.press(Qt::Key_PageDown);
    });
    form.click("buttonProdukten");
    onDialog("tmqweegfiche_produkten", [](const FormDriver& lines) {
        EXPECT_THAT(GridDriver(lines).texts(1), ElementsAre("Big bag", "Big bag"));
        // Removes the line that is selected when the list opens, the one with quantity 3; the 4 is
        // left over.
        lines.click("buttonVerwijderen").click("btOk");
    });
    form.click("buttonProdukten").press(Qt::Key_PageDown);

    const Weeg wg = lastWeighing();
    // Without a bridge the record is complete at once, as an internal one, with a net of 0.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_soort, wg.wg_netto), std::tuple("V", Soort::Intern, 0));
    const auto lines = Cursor(tableNamed("weeg_produkten")).all();
    ASSERT_EQ(lines.size(), 1);
    // The line is tied to its weighing by wg_produkten_id and not by the record's code.
    EXPECT_EQ(std::pair(lines[0].get("wp_id"), lines[0].get("wp_aantal")),
              std::pair(Value(wg.wg_produkten_id), Value(4)));
}

/// An edition with a row and a field of its own.
class EditionScreen final : public tmqweeg {
    // The edition's own row, kept beside the weighing's. The form holds it for as long as it is
    // open, because table2 points to it.
    Row quality{tableNamed("olvaq_weeg_orders")};

    // The row and the field are given to the base before its own layout is asked for, so that the
    // field takes its place after the product and is read and stored with the rest.
    Layout layout() override
    {
        table2 = &quality;
        fill(Places::afterProduct, field("Eiwit", {quality, "wg_eiwit"}));
        return tmqweeg::layout();
    }
};

TEST_F(WeighingTest, AnEditionsRowIsReadAndStoredWithTheWeighing)
{
    // Registered under a name of its own, which has to happen before arrive() opens it by that
    // name.
    registerForm<EditionScreen>(FormRef{u"editie"});
    weigh(arrive("editie").enter("wg_eiwit", "11.5"), 32'000);
    const FormDriver form = open("editie", {false, 1, lastWeighing().wg_code});
    EXPECT_EQ(form.text("wg_eiwit"), "11.50");
    // Closing without weighing stores the edition's row too, so 12 replaces the 11.50.
    form.enter("wg_eiwit", "12").click("btnAfsluiten");
    EXPECT_EQ(Cursor(tableNamed("olvaq_weeg_orders")).lastRecord()->get("wg_eiwit"), 12);
}

/// The operator and a lane on one bridge: he is told which lane holds it or weighed its truck, and weighs only when he
/// takes it over, which the lane learns; the truck that one of them weighed is the other's to weigh no more.
struct OperatorBesideALaneTest : ScreenTest {
    // Stands in for the lane: the test takes, holds and releases the bridge through it as a lane
    // would.
    BridgeClaim touch{"touchdisplay 1"};
};

TEST_F(OperatorBesideALaneTest, WeighsWhereALaneHoldsTheBridgeOnlyWhenHeTakesItOver)
{
    site.standOn(1, 25'000);
    clock.advance(2s);
    ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);

    // The operator declines to take the bridge over, so the click may store nothing and the lane
    // must still hold its claim.
    user.answers = {Answer::No};
    FormDriver form = arrive();
    form.click("btnWeeg");
    clock.advance(5s);
    EXPECT_THAT(user.messages.value(0).toStdString(), HasSubstr("Weegbrug 1 is bezet door touchdisplay 1"));
    EXPECT_EQ(weighingCount(), 0);
    EXPECT_TRUE(touch.holds());

    user.answers = {Answer::Yes};
    // The truck is already on the bridge, so the button is clicked directly instead of through
    // weigh(), which would put a weight on again.
    form.click("btnWeeg");
    clock.advance(5s);
    finishBackgroundWork();
    EXPECT_EQ(weighingCount(), 1);
    EXPECT_EQ(lastWeighing().wg_wg1a, 25'000);
    EXPECT_FALSE(touch.holds());
    // The lane is told once that it lost the bridge. After it has let go, its next try gets
    // another answer: the truck standing there is already weighed.
    EXPECT_EQ(touch.take(1), BridgeAnswer::TakenOver) << "the lane ends its cycle";
    touch.release();
    EXPECT_EQ(touch.take(1), BridgeAnswer::Weighed) << "the operator weighed the truck that stands there";
}

TEST_F(OperatorBesideALaneTest, IsToldWhenALaneWeighedTheTruckThatStillStandsThere)
{
    site.standOn(1, 25'000);
    clock.advance(2s);
    ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);
    // Marks this truck's present stay as weighed before the bridge is let go, so the bridge is
    // free but its truck is not.
    touch.releaseWeighed(touch.stay());

    user.answers = {Answer::No};
    weigh(arrive(), 25'000);
    EXPECT_THAT(user.messages.value(0).toStdString(),
                HasSubstr("De vrachtwagen op weegbrug 1 is al gewogen door touchdisplay 1"));
    EXPECT_EQ(weighingCount(), 0);

    // Leaving ends the stay that the mark belongs to. The five seconds let the station see the
    // empty bridge before the next truck comes.
    site.driveOff(1);
    clock.advance(5s);
    user.messages.clear();
    weigh(arrive(), 26'000);
    EXPECT_EQ(weighingCount(), 1) << "the next truck is nobody's yet";
    EXPECT_EQ(user.messages, QStringList());
}

TEST_F(OperatorBesideALaneTest, WeighsNothingWhereAnotherWorkstationServesTheBridge)
{
    // The station has to let go of the bridge first, so that the other workstation can take hold
    // of it.
    site.stop();
    const std::unique_ptr<Database> otherProgram = dossier.connectAgain();
    // Declared outside the block, so that the hold lasts to the end of the test while the database
    // and machine name used to take it are put back.
    std::optional<WorkstationHold> theirs;
    {
        const UseDatabase use(*otherProgram);
        const QScopedValueRollback machine(appl.machine, QString("POST2"));
        theirs.emplace(1);
    }
    // Started again while POST2 holds the bridge, the station finds it served elsewhere.
    site.start();
    site.driveOn(1, 25'000);
    clock.advance(5s);
    FormDriver form = arrive();
    clock.advance(1s);
    EXPECT_EQ(display(form, "live") + '|' + display(form, "stability"), "-|Andere werkpost") << "it reads no weight";
    form.click("btnWeeg");
    clock.advance(5s);
    EXPECT_THAT(user.messages.value(0).toStdString(), HasSubstr("Weegbrug 1 wordt bediend door werkpost POST2"));
    EXPECT_EQ(weighingCount(), 0);
    // The refusal comes before the indicator is asked, so no request is left behind on a bridge
    // that another workstation serves.
    EXPECT_FALSE(gse[1].Requests.isOpen(IndicatorRequest::RGW));
}

/// The line to the server is cut as the weighing commits, and comes back a while later.
struct WeighingDoubtCase {
    // True for the weighing that completes a record, false for the one that creates it.
    bool isSecond;
    // AfterCommit loses the server's answer to a weighing that is stored; BeforeCommit loses the
    // weighing itself. The screen sees the same silence in both cases.
    ServerRelay::Cut cut;
};

struct WeighingDoubtTest : testing::WithParamInterface<WeighingDoubtCase>, ScreenTest {
    // Runs on a database server, as there has to be a line that the relay can cut.
    WeighingDoubtTest() : ScreenTest(Engine::Server) {}

    /// What the dossier holds, read past the line that is cut.
    QStringList weighings()
    {
        // Makes the direct connection the one in use until the function returns, after which the
        // one through the relay is used again.
        const UseDatabase direct{dossier.database()};
        QStringList all;
        for (const Weeg& wg : Cursor(Weeg::code))
            all << QString("%1 %2 %3").arg(wg.wg_status, wg.wg_wg1a.toString(), wg.wg_wg2a.toString());
        return all;
    }

    QStringList printed()
    {
        // The tickets are fetched over the direct connection too, for the time that the clock is
        // moved on to let them print.
        const UseDatabase direct{dossier.database()};
        return tickets();
    }

    // The order of these three members matters: the workstation connects through the relay, and
    // the last one puts that connection in use. They are destroyed the other way round. The base
    // class has filled the site over the direct connection before them.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    UseDatabase use{workstation};
};

// Saved again as if nothing were stored, a weighing whose commit's answer was lost could be stored twice, or be refused
// as complete while the operator is told that it failed. The screen learns from the server what became of it first.
TEST_P(WeighingDoubtTest, TheWeighingIsStoredOnceWithItsTicketAndTheOperatorToldWhetherItIs)
{
    const bool isStored = GetParam().cut == ServerRelay::Cut::AfterCommit;
    // For a second weighing the first is stored here, while the line is still whole, so that the
    // cut hits the commit under test.
    const FormDriver form = GetParam().isSecond ? weighedIn() : arrive();
    const QStringList before = weighings();
    const QStringList after{GetParam().isSecond ? "V 32000 12000" : "G 32000 0"};
    const Decimal kg = GetParam().isSecond ? 12'000 : 32'000;
    // Drops what preparing the form has left with the user, so that the checks below see the
    // messages of this weighing alone.
    user.forget();
    relay.cutAtCommit(GetParam().cut, "weeg");
    weigh(form, kg);
    ASSERT_TRUE(relay.isDown());
    const QString unknown = "De server antwoordt nog niet: het is niet bekend of de weging bewaard is. Het weegscherm "
                            "vraagt het na zodra de server terug is.";
    EXPECT_EQ(user.messages.filter("bewaard"), QStringList{unknown});
    EXPECT_EQ(display(form, "state"), "Bewaard? Wacht op de server");

    // While the server cannot say, the screen keeps the weighing: weighing again, closing or cancelling loses nothing
    // and stores nothing twice.
    user.forget();
    weigh(form, kg);
    form.click("btnAfsluiten");
    form.click("btnAnnuleren");
    clock.advance(5s);
    ASSERT_TRUE(form.isOpen());
    // One message for each of the three attempts: weighing again, closing and cancelling.
    EXPECT_EQ(user.messages, QStringList({unknown, unknown, unknown})) << user.messages.join("\n|").toStdString();
    EXPECT_EQ(form.text("keyNummerplaat"), "1-ABC-123");
    EXPECT_EQ(weighings(), isStored ? after : before) << "nothing more is stored meanwhile";

    user.forget();
    // No button is pressed after this: the screen has to ask the server by itself once the line is
    // back.
    relay.restore();
    clock.advance(5s);
    if (isStored) {
        EXPECT_FALSE(form.isOpen()) << "it went on as after a save";
        EXPECT_EQ(user.messages, QStringList{"De server zegt nu dat de weging bewaard is."});
    } else {
        ASSERT_TRUE(form.isOpen());
        EXPECT_EQ(user.messages, QStringList{"De verbinding met de server viel weg tijdens het bewaren: de weging is "
                                             "niet bewaard. Weeg opnieuw."});
        EXPECT_EQ(weighings(), before);
        // The weighing did not reach the database, so the operator repeats it on the same form,
        // which has kept its inputs.
        weigh(form, kg);
        EXPECT_FALSE(form.isOpen());
    }
    EXPECT_EQ(weighings(), after);
    // However the commit went, the ticket is printed once: the repeated clicks and the late answer
    // add none.
    EXPECT_EQ(printed(), GetParam().isSecond ? QStringList({"IN 32000", "NET 20000"}) : QStringList{"IN 32000"});
    // What the ticks met while the server was away.
    for (const QString& failure : std::exchange(failures, {}))
        EXPECT_THAT(failure.toStdString(), HasSubstr("Geen verbinding met de databankserver"));
}

// Crosses the first and the second weighing with a cut on either side of the commit, four cases in
// all.
INSTANTIATE_TEST_SUITE_P(, WeighingDoubtTest,
                         testing::Values(WeighingDoubtCase{false, ServerRelay::Cut::AfterCommit},
                                         WeighingDoubtCase{false, ServerRelay::Cut::BeforeCommit},
                                         WeighingDoubtCase{true, ServerRelay::Cut::AfterCommit},
                                         WeighingDoubtCase{true, ServerRelay::Cut::BeforeCommit}),
                         [](const auto& test) {
                             // Gives each case a readable name: {true, BeforeCommit} becomes
                             // SecondNotStored.
                             return std::string(test.param.isSecond ? "Second" : "First") +
                                    (test.param.cut == ServerRelay::Cut::AfterCommit ? "Stored" : "NotStored");
                         });

} // namespace
} // namespace quendral

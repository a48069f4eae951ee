/*
 * Follows the loading of a lorry from the order to the booked weighing, at two levels.
 * ControllerTest reads the frames queued for indicator 1 and sets its registers by hand, so that
 * each tick of TankStatus can be checked by itself. LoadingTest puts a simulated controller on the
 * same indicator and works through the forms. There an order goes from the weighing screen to the
 * tank window and the controller, and what was filled comes back as a booked quantity and as
 * history lines. Registers are set before the tick that has to see them, and answers before the
 * click that asks.
 */
#include "devices/hubs/gse.h"
#include "editions/kalmuren/loading_controller.h"
#include "editions/kalmuren/loading_history.h"
#include "editions/kalmuren/register_kalmuren.h"
#include "editions/kalmuren/tank_status.h"
#include "editions/routines/register_routines.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/kalmuren_weeg.h"
#include "sim/devices/loading_controller.h"
#include "support/stations/site_test.h"
#include "support/weighing/sample_site.h"
#include "weighing/register_weighing.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace quendral {
namespace {

using namespace kalmuren;
using testing::ElementsAre;

/// The window that holds the form of that name, in the desk or on its own.
QWidget* outerWindowOf(const QString& form)
{
    // A form on its own is itself the window; in the desk its direct parent is the window around
    // it. The result is never null: a widget without a parent counts as a window, and an unknown
    // name ends in the throw.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == form)
            return widget->isWindow() ? widget : widget->parentWidget();
    }
    throw Error("No window holds " + form);
}

/// The commands queued for indicator 1, their frames without the line end.
QStringList queued()
{
    QStringList frames;
    // Reading takes a command off the queue, and an empty one marks the end. A call therefore
    // leaves nothing behind that could turn up in the next comparison.
    for (QByteArray command = gse.readcommand(1); !command.isEmpty(); command = gse.readcommand(1))
        frames << QString(command).trimmed();
    return frames;
}

// Works without forms and without a simulated controller: nothing answers the frames, so a test
// plays the controller's part itself.
struct ControllerTest : SiteTest {
    ControllerTest()
    {
        addRow("kalmuren_tank", {{"qt_code", "000012"}, {"qt_omschrijving", "Kalkmelk"}, {"qt_naval", 50}});
        site.addLane(1);
        site.start();
        // Drops what the start has queued, so that the first comparison of a test sees the frames
        // of its own calls.
        queued();
    }

    // A register that is not listed keeps its value, so the steps of a test build on each other:
    // error 3, set together with step 60, is still there at step 100.
    void controllerShows(std::initializer_list<std::pair<int, int>> registers)
    {
        for (const auto& [number, value] : registers)
            gse.setRegister(1, number, value);
    }
};

TEST_F(ControllerTest, OrdersGoOutAsTheControllerReadsThem)
{
    // The frames are Modbus ASCII: address, function, data and a checksum. The first clears 14
    // registers from 2 on (000E, 1C = 28 bytes). Coils 0x12 and 0x13 then go to 1 and back to 0,
    // and the order itself comes last. Its six registers from 9 on hold 07D0 = 2,000 kg of water,
    // 3A98 = 15,000 kg of product, 0, 0032 = 50 from the tank's qt_naval, water tank 1 and 000C =
    // product tank 12.
    sendOrder(1, {.productTank = 12, .productKg = 15'000, .waterTank = 1, .waterKg = 2'000});
    const QString zeros = QString("0000").repeated(14);
    EXPECT_THAT(queued(), ElementsAre(":01100002000E1C" + zeros + "C3",
                                      ":010F0012000101"
                                      "01DB",
                                      ":010F0013000101"
                                      "01DA",
                                      ":010F0012000101"
                                      "00DC",
                                      ":010F0013000101"
                                      "00DB",
                                      ":01100009000"
                                      "60C07D03A9800000032"
                                      "0001000CEC"));
    // Water alone has no product, no afterflow of a tank and no tank; a tank without a row has no afterflow.
    EXPECT_THAT(orderValues({.waterTank = 1, .waterKg = 2'000}), ElementsAre(2'000, 0, 0, 0, 1, 0));
    // Water tank 1 is named without a quantity, so the fifth value is 0 and not 1: a tank goes
    // along only with something to load from it.
    EXPECT_THAT(orderValues({.productTank = 7, .productKg = 900, .waterTank = 1}), ElementsAre(0, 900, 0, 0, 0, 7));
    // A register has 16 bits, so 65,535 is the largest quantity that can be sent. The result names
    // the field that is too large and is empty when the order fits.
    EXPECT_EQ(valueTooLarge({.productTank = 12, .productKg = 65'536}), "Produkt");
    EXPECT_EQ(valueTooLarge({.productTank = 12, .productKg = 65'535}), "");

    // The end of a cycle is acknowledged with the coils left set.
    sendEndAcknowledged(1);
    // Twelve registers from 2 on this time (000C, 18 = 24 bytes), so registers 14 and 15, which a
    // new order does clear, are left alone.
    EXPECT_THAT(queued(), ElementsAre(":01100002000C18" + QString("0000").repeated(12) + "C9",
                                      ":010F0012000101"
                                      "01DB",
                                      ":010F0013000101"
                                      "01DA"));
    // A poll is one frame: function 03 reads 000D = 13 registers from 2 on, so up to and including
    // 14.
    pollController(1);
    EXPECT_THAT(queued(), ElementsAre(":01030002000DED"));
}

TEST_F(ControllerTest, TheTankStatusFollowsItsOrderAndSeesAForeignCycle)
{
    TankStatus tanks;
    queued();
    tanks.tick();
    EXPECT_EQ(tanks.state(1), TankState::Idle);
    // Only lane 1 was added, so indicator 2 does not get past Initialising and takes no order.
    EXPECT_EQ(tanks.state(2), TankState::Initialising);
    EXPECT_EQ(tanks.set_opdracht(2, {.productTank = 12, .productKg = 1'000}), OrderStart::Refused);

    EXPECT_EQ(tanks.set_opdracht(1, {.productTank = 12, .productKg = 15'000, .waterTank = 1, .waterKg = 2'000}),
              OrderStart::Sent);
    // Sent is not yet running. Until the registers show the setpoints of the order, the state is
    // Starting and a second order is refused.
    EXPECT_EQ(tanks.state(1), TankState::Starting);
    EXPECT_EQ(tanks.set_opdracht(1, {.productTank = 12, .productKg = 1}), OrderStart::Refused);
    // The controller repeats both setpoints, 2,000 and 15,000, and the next tick turns Starting
    // into Running.
    controllerShows({{reg::waterWanted, 2'000}, {reg::productWanted, 15'000}});
    tanks.tick();
    EXPECT_EQ(tanks.state(1), TankState::Running);
    EXPECT_TRUE(tanks.mayStartProduct(1) && tanks.mayStartWater(1));

    // The tare is taken once, from step 60; an error is shown while the order runs.
    controllerShows({{reg::step, 60}, {reg::tare, 12'000}, {reg::error, 3}});
    tanks.tick();
    controllerShows({{reg::tare, 13'000}});
    tanks.tick();
    EXPECT_EQ(tanks.tOpdrachten(1).tare, 12'000);
    EXPECT_EQ(tanks.errorText(1), "Gewicht < nulgewicht (geen vrachtwagen op weegbrug)");
    EXPECT_FALSE(tanks.mayStartProduct(1));

    // Step 100 with nothing filled ends nothing; with the setpoints back at 0 and something filled it does.
    controllerShows({{reg::step, 100}});
    tanks.tick();
    EXPECT_FALSE(tanks.tOpdrachten(1).ended);
    // Ending is permitted here, but has not happened: mayEnd is true while ended is still false.
    EXPECT_TRUE(tanks.mayEnd(1));
    controllerShows(
        {{reg::waterWanted, 0}, {reg::productWanted, 0}, {reg::waterFilled, 1'990}, {reg::productFilled, 15'010}});
    tanks.tick();
    // The end takes over the quantities as they were read, 1,990 and 15,010, and not the 2,000 and
    // 15,000 that were ordered.
    EXPECT_EQ(
        std::tuple(tanks.tOpdrachten(1).ended, tanks.tOpdrachten(1).waterFilled, tanks.tOpdrachten(1).productFilled),
        std::tuple(true, 1'990, 15'010));
    EXPECT_EQ(tanks.state(1), TankState::Stopping);
    // Between the end and the clearing a new order gets Stopping instead of Refused, so the caller
    // can tell the two apart.
    EXPECT_EQ(tanks.set_opdracht(1, {.productTank = 12, .productKg = 1}), OrderStart::Stopping);
    // Looks for the acknowledgement anywhere in the queue, as other frames may have been queued
    // since the order was sent.
    EXPECT_THAT(queued(), testing::Contains(":01100002000C18" + QString("0000").repeated(12) + "C9"));

    // Cleared, and read back as cleared: idle. A cycle that another workstation starts is foreign.
    tanks.opdracht_clear(1);
    // Clearing takes away active but leaves ended standing, so the outcome can still be read
    // afterwards.
    EXPECT_TRUE(tanks.tOpdrachten(1).ended && !tanks.tOpdrachten(1).active && !tanks.anyActive());
    // Nothing reacts to the acknowledgement in this fixture, so the registers are put back to 0 by
    // hand. The next tick needs that to arrive at Idle.
    for (const int number : {reg::step, reg::waterWanted, reg::productWanted, reg::waterFilled, reg::productFilled})
        gse.setRegister(1, number, 0);
    tanks.tick();
    EXPECT_EQ(tanks.state(1), TankState::Idle);
    // A setpoint of 500 kg with no order of our own is what makes the cycle foreign. It may then
    // be reset, but not ordered on or started.
    controllerShows({{reg::productWanted, 500}});
    tanks.tick();
    EXPECT_EQ(tanks.state(1), TankState::Foreign);
    EXPECT_TRUE(tanks.mayReset(1));
    EXPECT_FALSE(tanks.mayOrder(1) || tanks.mayStartProduct(1));
}

TEST_F(ControllerTest, TheHistoryHasAProductLineAndAWaterLineWhenWaterWasFilled)
{
    EXPECT_EQ(pictureKg(qint64(15'010)), "15,010 kg");
    // The earlier text is trimmed and the new lines are put after it, the product before the
    // water. A line gives the filled quantity first and the wanted one in brackets.
    const QString lines = kalmuren_historiek("  earlier  ", {.productTank = 12,
                                                             .productFilled = 15'010,
                                                             .productWanted = 15'000,
                                                             .waterTank = 1,
                                                             .waterFilled = 1'990,
                                                             .waterWanted = 2'000});
    const QStringList parts = lines.split("\r\n");
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], "earlier");
    EXPECT_TRUE(parts[1].endsWith(" -> Kalkmelk [12] -> 15,010 kg (gevraagd : 15,000 kg)")) << parts[1].toStdString();
    EXPECT_TRUE(parts[2].endsWith(" -> Water [1] -> 1,990 kg (gevraagd : 2,000 kg)")) << parts[2].toStdString();
    // Without water there is no water line. The single break stands between the empty earlier text
    // and the product line.
    EXPECT_EQ(kalmuren_historiek({}, {.productTank = 3}).count("\r\n"), 1);
}

// Runs the whole edition on one lane. The rows give the tests a tank with an afterflow of 50, a
// limit of 44,000 kg for BE and a known number plate.
struct LoadingTest : SiteFormTest {
    LoadingTest()
    {
        registerWeighing();
        registerMasterdata();
        registerRoutines();
        registerKalmuren();
        sysvar.weeg_versie = "Kalmuren";
        sysvar.weegsluit = true;
        addRow("kalmuren_tank", {{"qt_code", "000012"}, {"qt_omschrijving", "Kalkmelk"}, {"qt_naval", 50}});
        addRow("laadmax", {{"lm_code", "BE"}, {"lm_max", 44'000}});
        addRow("tarra", {{"tar_nrplaat", "1-ABC-123"}});
        site.addLane(1);
        site.start();
        // Made only here because indicator 1 must exist first, and the lane is added in this body.
        controller.emplace(site.indicator(1));
    }
    // The registered editions outlive the fixture, so they are cleared for the test that comes
    // next.
    ~LoadingTest() override { clearEditions(); }

    // Fills in an outgoing weighing from the station's first button. Plate and country are typed
    // in lower case, while the rows have them in capitals. An empty string leaves its field empty,
    // and the Tab leaves the water field as an operator would.
    FormDriver startLoading(const QString& water, const QString& tank, const QString& product)
    {
        opened("aanduider").click("weeg1");
        const FormDriver screen = opened("kalmuren_weeg_uitvoeren");
        screen.choose("optionWeegsoort", "Afvoer")
            .enter("keyNummerplaat", "1-abc-123")
            .enter("keyLaadmax", "be")
            .enter("keyTank1", tank)
            .enter("txtHoeveelheid1", product)
            .enter("txtWater", water)
            .press(Qt::Key_Tab);
        return screen;
    }

    // Optional, so that it can be built after the lane. As a member of the derived class it is
    // destroyed before the base class with the site it works on.
    std::optional<sim::LoadingController> controller;
};

TEST_F(LoadingTest, WaterAndATankAreLoadedFromTheControllerAndTheWeighingCompleted)
{
    site.standOn(1, 12'000);
    const FormDriver screen = startLoading("2000", "12", "15000");
    QWidget* window = outerWindowOf("kalmuren_weeg_uitvoeren");
    window->showMaximized();
    // The answer has to be ready before the click, because the click itself asks the question.
    user.answers = {Answer::Yes};
    screen.click("btnOpdrachtDoorsturen");
    // 12,000 kg on the bridge, 15,000 of product and 2,000 of water make 29,000.
    EXPECT_TRUE(user.messages.contains("Nettogewicht = 29,000 kg, Verder gaan ?"));
    EXPECT_TRUE(window->isMinimized());
    clock.advance(3s);
    const FormDriver tanks = opened("kalmuren_tanks");
    // The start buttons open up only when the controller has the order, so the test waits for that
    // and does not count on a fixed time.
    site.waitUntil("the order is on the controller", [&] { return tanks.isEditable("btnStartProdukt1"); });
    // Weighing is blocked while the load is under way; the same button becoming available again is
    // the sign, further on, that the load is booked.
    EXPECT_FALSE(screen.isEditable("btnWeeg"));
    tanks.click("btnStartProdukt1").click("btnStartWater1");
    site.waitUntil("the load is booked", [&] { return screen.isEditable("btnWeeg"); });
    EXPECT_EQ(screen.text("txtReedsGevuld"), "17000");
    // Back as the operator left it.
    EXPECT_TRUE(!window->isMinimized() && window->isMaximized());

    // The lorry now weighs its 12,000 kg plus the 17,000 loaded. The bridge is set by hand to
    // agree with what the controller filled.
    site.standOn(1, 29'000);
    screen.click("btnWeeg");
    clock.advance(5s);
    const Weeg wg = lastWeighing();
    // One click completes the weighing: the first weight of 12,000 was kept from before the
    // loading and also serves as tare, so the net is 29,000 - 12,000 = 17,000.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_wg1a, wg.wg_wg2a, wg.wg_tarra, wg.wg_netto),
              std::tuple("V", 12'000, 29'000, 12'000, 17'000));
    const Kalmuren_weeg load = find(Kalmuren_weeg::code, wg.wg_code).value();
    // What has been booked moves from the order fields to the filled quantity: the tank and the
    // water are empty again, and 17,000 stands as loaded.
    EXPECT_EQ(
        std::tuple(load.wg_kalmuren_hoeveelheid_gevuld, load.wg_kalmuren_tank1, load.wg_kalmuren_water_hoeveelheid),
        std::tuple(17'000, "", 0));
    EXPECT_TRUE(load.wg_kalmuren_laadhistoriek.contains("Kalkmelk [12] -> 15,000 kg (gevraagd : 15,000 kg)"));
    EXPECT_TRUE(load.wg_kalmuren_laadhistoriek.contains("Water [1] -> 2,000 kg (gevraagd : 2,000 kg)"));
}

TEST_F(LoadingTest, TheOperatorMayStartTheWaterOnceTheProductIsIn)
{
    site.standOn(1, 12'000);
    const FormDriver screen = startLoading("2000", "12", "15000");
    user.answers = {Answer::Yes};
    screen.click("btnOpdrachtDoorsturen");
    clock.advance(3s);
    const FormDriver tanks = opened("kalmuren_tanks");
    site.waitUntil("the order is on the controller", [&] { return tanks.isEditable("btnStartProdukt1"); });
    // Only the product is started. The water waits for a click of its own, which is possible again
    // once the 15,000 kg are in.
    tanks.click("btnStartProdukt1");
    site.waitUntil("the product is in", [&] { return tanks.text("ProduktGevuld1") == "15000"; });
    site.waitUntil("the water may start", [&] { return tanks.isEditable("btnStartWater1"); });
    tanks.click("btnStartWater1");
    site.waitUntil("the load is booked", [&] { return screen.isEditable("btnWeeg"); });
    EXPECT_EQ(screen.text("txtReedsGevuld"), "17000");
    // The booked quantity is taken off the line, so the same product cannot be ordered twice from
    // what is still on the screen.
    EXPECT_EQ(screen.text("txtHoeveelheid1"), "0");
}

TEST_F(LoadingTest, TheNetShownCountsWhatIsStillToBeLoaded)
{
    site.standOn(1, 12'000);
    const FormDriver screen = startLoading("2000", "12", "3000");
    // A second line from the same tank makes a second order. The first one carries 3,000 of
    // product and 2,000 of water, hence the 5,000 that is waited for below.
    screen.enter("keyTank2", "12").enter("txtHoeveelheid2", "5000").press(Qt::Key_Tab);
    user.answers = {Answer::Yes};
    screen.click("btnOpdrachtDoorsturen");
    clock.advance(3s);
    const FormDriver tanks = opened("kalmuren_tanks");
    site.waitUntil("the order is on the controller", [&] { return tanks.isEditable("btnStartProdukt1"); });
    tanks.click("btnStartProdukt1").click("btnStartWater1");
    site.waitUntil("the first order is booked", [&] { return screen.text("txtReedsGevuld") == "5000"; });
    // Gives the display time to follow the booking before the net is read.
    clock.advance(1s);
    // 17,000 kg on the bridge and 5,000 to come, against the first weight of 12,000.
    const auto* net = outerWindowOf("kalmuren_weeg_uitvoeren")->findChild<QLabel*>("net");
    ASSERT_TRUE(net);
    EXPECT_EQ(net->text(), "10000 kg");
    screen.snapshot("kalmuren_weeg_uitvoeren-loading");
}

TEST_F(LoadingTest, TheHistoryShowsEachFilledComponentOnALineOfItsOwn)
{
    const QString history = kalmuren_historiek({}, {.productTank = 12,
                                                    .productFilled = 15'010,
                                                    .productWanted = 15'000,
                                                    .waterTank = 1,
                                                    .waterFilled = 1'990,
                                                    .waterWanted = 2'000});
    open("kalmuren_weeg_laadhistoriek", {history}).snapshot("kalmuren_weeg_laadhistoriek-lines");
    const auto windows = QApplication::topLevelWidgets();
    // Searches by object name among the top-level windows, because the text box inside has to be
    // reached as a Qt widget and not through the form driver.
    const auto viewer = std::ranges::find(windows, "kalmuren_weeg_laadhistoriek", &QWidget::objectName);
    ASSERT_NE(viewer, windows.end());
    const auto* box = (*viewer)->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(box);
    // Two components give three blocks: the break after the earlier text is there even when that
    // text is empty.
    EXPECT_EQ(box->document()->blockCount(), 3);
    // A line count of 1 means that the block was not wrapped, so the viewer is wide enough for a
    // whole history line.
    for (QTextBlock line = box->document()->begin(); line.isValid(); line = line.next())
        EXPECT_EQ(line.layout()->lineCount(), 1) << line.text().toStdString();
}

TEST_F(LoadingTest, StartRefusesWhatCannotBeLoaded)
{
    site.standOn(1, 12'000);
    // The form is filled step by step, and each click gets past the previous refusal to the next
    // one: no product, a tank without a quantity, too heavy. With 12,000 kg on the bridge, 32,001
    // makes 44,001 against the limit of 44,000 for BE.
    const FormDriver screen = startLoading("", "", "");
    screen.click("btnOpdrachtDoorsturen");
    screen.enter("keyTank1", "12").click("btnOpdrachtDoorsturen");
    // Exactly at the country's limit is allowed, a kilogram more is not.
    screen.enter("txtHoeveelheid1", "32001").click("btnOpdrachtDoorsturen");
    user.answers = {Answer::No};
    screen.enter("txtHoeveelheid1", "32000").click("btnOpdrachtDoorsturen");
    EXPECT_THAT(user.messages,
                ElementsAre("Geen produkt ingevuld", "Gegevens produkt 1 onvolledig",
                            "Maximum bruto gewicht overschreden", "Nettogewicht = 44,000 kg, Verder gaan ?"));
    // The No to the last question stops the order before a tank window is made, and the screen
    // stays open for correction.
    EXPECT_FALSE(TankStatus::kalmuren_tanks_form());
    EXPECT_TRUE(screen.isEditable("btnOpdrachtDoorsturen"));
}

TEST_F(LoadingTest, ATankWindowClosedDuringTheLoadingEndsItWithAMessage)
{
    site.standOn(1, 12'000);
    // Water alone is enough for an order; the tank and product fields stay empty.
    const FormDriver screen = startLoading("2000", "", "");
    user.answers = {Answer::Yes};
    screen.click("btnOpdrachtDoorsturen");
    // Before it has an order, and so a close box.
    opened("kalmuren_tanks").close();
    // The closing is noticed only as time passes, so the message comes after this step and not at
    // the close itself.
    clock.advance(3s);
    EXPECT_TRUE(user.messages.contains("Communicatie afgesloten"));
    // Both buttons are back, so the operator can send the order again or weigh without it.
    EXPECT_TRUE(screen.isEditable("btnOpdrachtDoorsturen") && screen.isEditable("btnWeeg"));
}

} // namespace
} // namespace quendral

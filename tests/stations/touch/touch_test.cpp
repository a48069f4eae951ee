/*
 * Drives a simulated touch panel through truck weighings and checks three results: what the driver
 * reads, what is stored in weeg2, and what the operator is told. The base fixture builds one lane,
 * one display and the start card, and its helpers wait for a screen before they press on it. Time
 * is a simulated clock that the tests advance, so timeouts and retries can be measured. A test
 * reads the panel's reset count before a cycle and waits for it to rise, because that reset marks
 * the cycle's end. The derived fixtures repeat the tests for the card's language, the way of
 * cancelling, the database engine and the moment at which the server line is cut.
 */
#include "devices/hubs/bridge.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/engine/connection.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/overgw.h"
#include "schema/printers.h"
#include "schema/produkt.h"
#include "schema/tickets.h"
#include "schema/tktspool.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "sim/devices/touch_panel.h"
#include "stations/badges/badge_card.h"
#include "stations/touch/touch_station.h"
#include "support/db/server_relay.h"
#include "support/stations/site_test.h"
#include "weighing/rules/tickets/spool.h"

#include <QThread>

namespace quendral {
namespace {

using State = TouchStation::State;

/// Touch display 1 at the bridge of indicator 1, started on the panel: the card 999999 gives the defaults.
struct TouchTest : SiteTest {
    // The rows go in before the site starts. A derived fixture passes false for `starts` when its
    // own members must exist first, and then calls `site.start()` from its own constructor body.
    explicit TouchTest(Engine engine = Engine::Embedded, bool starts = true) : SiteTest(ShippedRows::None, engine)
    {
        site.addLane(1);
        site.addTouchDisplay(1);
        // The product is the only master row put on file. The card below also names customer
        // 000005, which gets no row, so a stored weighing is expected to have an empty customer.
        Produkt product;
        product.pro_cod = "101";
        product.pro_naam = "Betonpuin";
        insert(product);
        card.bd_code = card.bd_badgenr = TouchDisplays::displayStartBadge;
        // The tests that want the card refused change this state to Free and then expect the
        // message for an invalid badge.
        card.bd_toestand = Toestand::Continuous;
        card.bd_soort = Soort::Afvoer;
        card.bd_nrplaat = "1-KDR-482";
        card.bd_prod = "101";
        card.bd_klt = "000005";
        insert(card);
        if (starts)
            site.start();
    }

    sim::TouchPanel& panel() { return site.touchPanel(1); }
    // The tests and the panel share these numbers: `ts_sc` fields are compared with the current
    // screen, `ts_cl` fields are pressed, and `ts_ad` fields are typed into or read back.
    const Touchscreen map = sim::TouchPanel::standardMap();

    /// Waits until the panel shows a screen, and presses a button there.
    void onScreen(int screen, int button)
    {
        // Waiting first makes the press land on the intended screen and not on the one before it.
        // A screen that does not come is reported under this label.
        site.waitUntil("screen " + QString::number(screen), [&] { return panel().screen() == screen; });
        panel().press(button);
    }

    // The last row in code order, or a default record when the table is empty. A test can
    // therefore compare fields without first checking that something was stored: an empty
    // `wg_code` then means no weighing.
    Weeg2 buffered() { return Cursor(Weeg2::code).lastRecord().value_or(Weeg2()); }

    /// From the start button to the last entry of a first weighing, with the card's defaults.
    void enterFirst(const std::function<void()>& beforeLast = [] {})
    {
        panel().press(map.ts_clstartman);
        onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
        onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
        onScreen(map.ts_scprodip, map.ts_clprod);
        onScreen(map.ts_sctrsp, map.ts_cltrsp);
        onScreen(map.ts_scklt, map.ts_clkltlst);
        // The wait and the press are separate here, unlike in `onScreen`, so that `beforeLast`
        // runs while the destination is shown and the entry is not yet confirmed. Tests use that
        // moment to let the truck leave or to cut the server line.
        site.waitUntil("the destination", [&] { return panel().screen() == map.ts_scbst; });
        beforeLast();
        panel().press(map.ts_clbstlst);
    }

    // Enters the second weighing by the number of the first. `beforeLast` runs after the number is
    // typed and before it is confirmed. The method returns without waiting for an outcome, so the
    // caller waits for the reset, a message or the stored row.
    void enterSecond(
        const QString& number, const std::function<void()>& beforeLast = [] {})
    {
        panel().press(map.ts_clstartman);
        onScreen(map.ts_scweegkz, map.ts_clkeuzewg2);
        site.waitUntil("the number", [&] { return panel().screen() == map.ts_scweegnr; });
        panel().typeNumber(map.ts_adweegnr, number.toUInt(), 2);
        beforeLast();
        panel().press(map.ts_clweegnr);
    }

    void awaitReset(int resets)
    {
        // `resets` is the count read before the cycle began. A reset that came before this call
        // still satisfies the wait, which would not be so if the count were read here.
        site.waitUntil("the reset", [&] { return panel().resets > resets; });
    }

    /// From the start button to the product's screen, with the card's plate or another.
    void toProduct(const QString& plate = {})
    {
        // Stops with the product's screen showing and its button not pressed, so that the caller
        // can let something happen in the middle of a cycle.
        panel().press(map.ts_clstartman);
        onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
        site.waitUntil("the plate", [&] { return panel().screen() == map.ts_scnrplaat; });
        // An empty argument means that the card's plate is kept. It cannot stand for a plate that
        // the driver wiped, so the test of that case types the empty text itself.
        if (!plate.isEmpty())
            panel().type(map.ts_adnrplaat, plate);
        panel().press(map.ts_clnrplaat);
        site.waitUntil("the product", [&] { return panel().screen() == map.ts_scprodip; });
    }

    // Stays true while a closing message is on the panel and turns false with the reset. Tests use
    // it to tell a cycle that is showing its message from one that has ended.
    bool isRunning() const { return gse.touch[1].tsCyclussen.running; }

    /// The truck that was weighed leaves, and comes back with another load.
    void comeBack(Decimal kg)
    {
        // The truck has to leave first: a truck that stays after its weighing is told to drive off
        // when the next cycle starts.
        site.driveOff(1);
        site.standOn(1, kg);
    }

    /// A program that starts again knows nothing of the truck on the bridge, nor that it was weighed.
    void restart() { gse[1].Bridge = {}; }

    /// The panel's message, its two lines.
    QStringList shown()
    {
        // Returns at once if a message is already showing. A test that expects one message to
        // replace another must first wait for the changed text, or it reads the old one.
        site.waitUntil("a message", [&] { return panel().screen() == map.ts_scmeld; });
        return {panel().text(map.ts_admeld1), panel().text(map.ts_admeld2)};
    }

    // The card as inserted. A test that changes it calls `reread` first and `update` after, before
    // it presses start.
    Badges card;
};

// The truck weighs 24000 first and 10000 on its return, so the gross is the first weight, the tare
// the second, and the net 24000 - 10000 = 14000.
TEST_F(TouchTest, ACycleFromThePanelMakesTheFirstWeighingAndItsNumberCompletesIt)
{
    site.standOn(1, 24000);
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
    EXPECT_EQ(panel().text(map.ts_adnrplaat), "1-KDR-482") << "the card's plate";
    onScreen(map.ts_scprodip, map.ts_clprod);
    EXPECT_EQ(panel().number(map.ts_adprod), 101u);
    onScreen(map.ts_sctrsp, map.ts_cltrsp);
    onScreen(map.ts_scklt, map.ts_clkltlst);
    // The panel holds the customer as a number, so the card's 000005 reads back as 5.
    EXPECT_EQ(panel().number(map.ts_adkltnr), 5u);
    site.waitUntil("the destination", [&] { return panel().screen() == map.ts_scbst; });
    panel().type(map.ts_adbstnaam, "WERF NOORD");
    // This button confirms the typed name. The other tests type no destination and press
    // `ts_clbstlst` instead.
    panel().press(map.ts_clbst);
    const int resets = panel().resets;
    site.waitUntil("the reset", [&] { return panel().resets > resets; });

    Weeg2 first = buffered();
    EXPECT_EQ(std::tuple(first.wg_status, first.wg_wg1a, first.wg_prod, first.wg_klt, first.wg_info4, first.wg_bestem),
              std::tuple(QString(WeegStatus::Open), Decimal(24000), QString("101"), QString(), QString("WERF NOORD"),
                         QString()))
        << "a typed destination replaces the code; the customer 000005 is not on file";
    EXPECT_EQ(site.station(1).view.weight, 24000);

    comeBack(10000);
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg2);
    site.waitUntil("the number", [&] { return panel().screen() == map.ts_scweegnr; });
    // No stored weighing has this number. Acknowledging the message leads back to the number's
    // screen, so the driver can correct himself without starting again.
    panel().typeNumber(map.ts_adweegnr, 999999, 2);
    panel().press(map.ts_clweegnr);
    site.waitUntil("the message", [&] { return panel().screen() == map.ts_scmeld; });
    EXPECT_EQ(panel().text(map.ts_admeld1), "Onbekend weegnummer");
    panel().press(map.ts_clmelding);
    site.waitUntil("the number again", [&] { return panel().screen() == map.ts_scweegnr; });
    panel().typeNumber(map.ts_adweegnr, first.wg_nr.toUInt(), 2);
    panel().press(map.ts_clweegnr);
    // The second weighing completes the row of the first, so the last row changes from open to
    // complete and no new one has to be looked up.
    site.waitUntil("the second weighing", [&] { return buffered().wg_status == WeegStatus::Complete; });
    const Weeg2 complete = buffered();
    EXPECT_EQ(std::tuple(complete.wg_bruto, complete.wg_tarra, complete.wg_netto),
              std::tuple(Decimal(24000), Decimal(10000), Decimal(14000)));
}

TEST_F(TouchTest, ATruckThatDroveOffEndsItsCycleAndTheNextIsNotWeighedForIt)
{
    // The truck leaves while the destination is on the screen, before the last button. The cycle
    // must end on the empty bridge, not wait for the next weight.
    site.standOn(1, 24000);
    const int resets = panel().resets;
    enterFirst([&] { site.driveOff(1); });
    EXPECT_EQ(shown(), QStringList({"Weegbrug is leeg", ""}));
    // One second less than the site's time for a message, so the message must still stand. The
    // reset that follows can only come from that time running out.
    clock.advance(std::chrono::seconds(sysvar.timeouterrbadge) - 1s);
    EXPECT_TRUE(gse.touch[1].tsCyclussen.running) << "the message stays a while";
    // Nobody acknowledges it: the driver has gone.
    awaitReset(resets);
    EXPECT_FALSE(gse.touch[1].tsCyclussen.running);

    // A cycle that still waited for a weight would store these 17777 kg. The minute that follows
    // must bring neither a row nor a second reset.
    site.standOn(1, 17777);
    clock.advance(60s);
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);
    EXPECT_EQ(panel().resets, resets + 1);
}

/// What a driver reads where he cannot weigh, in his card's language.
struct TouchRefusalCase {
    // Written to the card's `bd_taal`. The next field is the language number that the panel must
    // then report: 1 for N and 3 for F.
    QString language;
    int panelLanguage;
    // This and the following texts are the first line of a message. The tests expect its second
    // line to be empty.
    QString offLine;
    QString emptyBridge;
    QString noPlate;
    QString timedOut;
    QString invalidBadge;
    QString leaveBridge;
};

// The site already runs when the language is changed here, so these tests also depend on a cycle
// using the card as it stands when start is pressed.
struct TouchRefusalTest : testing::WithParamInterface<TouchRefusalCase>, TouchTest {
    TouchRefusalTest()
    {
        reread(card);
        card.bd_taal = GetParam().language;
        update(card);
    }
};

TEST_P(TouchRefusalTest, AnOffLineBridgeIsRefusedAtTheStartAndWhereItWentOffLine)
{
    site.standOn(1, 24000);
    int resets = panel().resets;
    toProduct();
    // The simulated indicator stops answering. The lane counts as off-line only after some time,
    // hence the wait before the message is checked.
    site.faults(1).silent = true;
    site.waitUntil("bridge 1 off-line", [] { return gse[1].isOffLine(); });
    // Told when it happens, and not only at the weight after the last entry.
    EXPECT_EQ(shown(), QStringList({GetParam().offLine, ""}));
    EXPECT_EQ(panel().language(), GetParam().panelLanguage);
    EXPECT_FALSE(gse[1].Requests.isOpen(IndicatorRequest::RGW)) << "no question is left for the indicator";
    panel().press(map.ts_clmelding);
    awaitReset(resets);

    // Still off-line: the driver is told at once, before any entry.
    resets = panel().resets;
    panel().press(map.ts_clstartman);
    EXPECT_EQ(shown(), QStringList({GetParam().offLine, ""}));
    panel().press(map.ts_clmelding);
    awaitReset(resets);
    EXPECT_FALSE(gse.touch[1].tsCyclussen.running);
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);
}

// The two refusals end differently. An empty plate leads back to the plate's screen once it is
// acknowledged, whereas an empty bridge ends the cycle with a reset and stores nothing.
TEST_P(TouchRefusalTest, AnEmptyBridgeAndAnEmptyPlateAreSaidInTheDriversLanguage)
{
    site.standOn(1, 24000);
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    site.waitUntil("the plate", [&] { return panel().screen() == map.ts_scnrplaat; });
    // Wipes the plate that the card filled in, so the driver confirms an empty field.
    panel().type(map.ts_adnrplaat, "");
    panel().press(map.ts_clnrplaat);
    EXPECT_EQ(shown(), QStringList({GetParam().noPlate, ""}));
    panel().press(map.ts_clmelding);
    site.waitUntil("the plate again", [&] { return panel().screen() == map.ts_scnrplaat; });
    panel().type(map.ts_adnrplaat, "1-ABC-123");
    panel().press(map.ts_clnrplaat);
    onScreen(map.ts_scprodip, map.ts_clprod);
    onScreen(map.ts_sctrsp, map.ts_cltrsp);
    onScreen(map.ts_scklt, map.ts_clkltlst);
    site.waitUntil("the destination", [&] { return panel().screen() == map.ts_scbst; });
    site.driveOff(1);
    panel().press(map.ts_clbstlst);
    EXPECT_EQ(shown(), QStringList({GetParam().emptyBridge, ""}));
    EXPECT_EQ(panel().language(), GetParam().panelLanguage);
    const int resets = panel().resets;
    panel().press(map.ts_clmelding);
    awaitReset(resets);
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);

    // The next cycle starts from the card again: the stored plate must be 1-KDR-482 and not the
    // 1-ABC-123 typed in the refused cycle.
    site.standOn(1, 24000);
    const int before = panel().resets;
    enterFirst();
    awaitReset(before);
    EXPECT_EQ(std::pair(buffered().wg_nrplaat, buffered().wg_wg1a), std::pair(QString("1-KDR-482"), Decimal(24000)));
}

TEST_P(TouchRefusalTest, ATruckThatLeavesAtAnyScreenEndsItsCycleAndTheNextDriverHasHisOwn)
{
    site.standOn(1, 24000);
    int resets = panel().resets;
    // This plate marks the cycle of the truck that leaves. The next weighing must carry the card's
    // plate and its own 16000 kg, so nothing of the first cycle passes into it.
    toProduct("LEFT-1");
    site.driveOff(1);
    // Nobody presses on: the driver has gone.
    EXPECT_EQ(shown(), QStringList({GetParam().emptyBridge, ""}));
    EXPECT_EQ(panel().language(), GetParam().panelLanguage);
    awaitReset(resets);
    EXPECT_FALSE(isRunning());

    // The next truck finds the panel at its start, and his weight is his own.
    site.standOn(1, 16000);
    resets = panel().resets;
    enterFirst();
    awaitReset(resets);
    ASSERT_EQ(Cursor(Weeg2::code).count(), 1);
    EXPECT_EQ(std::tuple(buffered().wg_nrplaat, buffered().wg_wg1a, buffered().wg_klt),
              std::tuple(QString("1-KDR-482"), Decimal(16000), QString()));
}

/// The weight of a truck that does not settle is being read when it drives off; the bridge reads -20 to +20 kg, never
/// stable, until another truck drives on and stands still.
TEST_P(TouchRefusalTest, ATruckThatLeavesWhileItsRestlessWeightIsReadIsNotWeighedByTheNext)
{
    site.standOn(1, 24000);
    // While the scale is restless no stable weight comes, so the request to the indicator stays
    // open. The test needs it open at the moment the truck leaves.
    site.scale(1).restless = true;
    const int resets = panel().resets;
    enterFirst();
    site.waitUntil("the reading", [] { return gse[1].Requests.isOpen(IndicatorRequest::RGW); });
    clock.advance(5s);
    // Zero load on a scale that is still restless: the readings stay around zero but never become
    // stable. The cycle has to recognise the empty bridge without waiting for stability.
    site.driveOn(1, 0);
    clock.advance(3s);
    EXPECT_FALSE(site.station(1).view.isStable());
    EXPECT_EQ(shown(), QStringList({GetParam().emptyBridge, ""})) << "seen free, though not stable";
    EXPECT_EQ(panel().language(), GetParam().panelLanguage);
    clock.advance(7s);
    site.scale(1).restless = false;
    // A steady weight from another truck. If the first truck's request were still open, it would
    // be answered with these 19000 kg and stored under the wrong cycle.
    site.standOn(1, 19000);
    awaitReset(resets);
    clock.advance(30s);
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);
}

/// The truck that the display weighed stands still, and a second cycle is started on the panel.
TEST_P(TouchRefusalTest, ATruckThatStayedIsToldToDriveOffBeforeItIsWeighedAgain)
{
    site.standOn(1, 19000);
    int resets = panel().resets;
    enterFirst();
    awaitReset(resets);
    ASSERT_EQ(Cursor(Weeg2::code).count(), 1);

    resets = panel().resets;
    // No choice of weighing is offered: the message comes directly after start, before an entry is
    // made.
    panel().press(map.ts_clstartman);
    EXPECT_EQ(shown(), QStringList({GetParam().leaveBridge, ""}));
    awaitReset(resets);
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(Cursor(Weeg2::code).count(), 1);

    site.driveOff(1);
    // The weight is the same 19000 as before, so what allows the new weighing is that the truck
    // left the bridge, not a different load.
    site.standOn(1, 19000);
    resets = panel().resets;
    // A plate other than that of the first cycle, whose weighing is still open. With the card's
    // plate the panel would offer the second weighing instead of going on to the product.
    toProduct("1-DUP-001");
    panel().press(map.ts_clprod);
    onScreen(map.ts_sctrsp, map.ts_cltrsp);
    onScreen(map.ts_scklt, map.ts_clkltlst);
    onScreen(map.ts_scbst, map.ts_clbstlst);
    awaitReset(resets);
    EXPECT_EQ(Cursor(Weeg2::code).count(), 2) << "a truck that drove on again is weighed";
}

TEST_P(TouchRefusalTest, AnUnansweredPanelAndAnUnacknowledgedMessageEndInTheSitesTimes)
{
    // The driver has 30 seconds for a screen, and a message stands for 4. After 28 seconds the
    // product must still be showing; then the timeout message comes, and 2 seconds into its 4 the
    // cycle must still run.
    sysvar.timeoutkeyboard = 30;
    sysvar.timeouterrbadge = 4;
    site.standOn(1, 24000);
    int resets = panel().resets;
    toProduct();
    clock.advance(28s);
    EXPECT_EQ(panel().screen(), map.ts_scprodip) << "the driver has the site's time for each screen";
    EXPECT_EQ(shown(), QStringList({GetParam().timedOut, ""}));
    clock.advance(2s);
    EXPECT_TRUE(isRunning()) << "the message stays for the site's time";
    awaitReset(resets);
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);

    reread(card);
    // A refused card gets no entry screens, but its message stays for the same 4 seconds before
    // the reset.
    card.bd_toestand = Toestand::Free;
    update(card);
    resets = panel().resets;
    panel().press(map.ts_clstartman);
    EXPECT_EQ(shown(), QStringList({GetParam().invalidBadge, ""}));
    clock.advance(2s);
    EXPECT_TRUE(isRunning());
    awaitReset(resets);
    EXPECT_FALSE(isRunning());
}

// The language code becomes the last part of the test's name. GoogleTest requires these names to
// be unique and to consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , TouchRefusalTest,
    testing::Values(TouchRefusalCase{"N", 1, "Weegbrug off-line", "Weegbrug is leeg", "Vul nummerplaat in",
                                     "Tijd verstreken", "Badge ongeldig", "Verlaat de weegbrug"},
                    TouchRefusalCase{"F", 3, "Bascule hors ligne", "Le pont est vide", "Plaque obligatoire",
                                     "Délai dépassé", "Badge non valable", "Quittez le pont"}),
    [](const auto& test) { return test.param.language.toStdString(); });

// The panel may return to its start only after the indicator has taken the ticket, so the ticket
// count is read directly after the reset is seen.
TEST_F(TouchTest, ThePanelIsResetOnlyOnceTheTicketsAreOutAndNoneIsOwedAfter)
{
    Printers printer;
    printer.prt_code = printer.prt_poort = "GSE";
    insert(printer);
    Tickets layout;
    layout.tk_code = "GSE";
    // The parts in brackets are replaced by fields of the weighing. With net 14000, the second
    // layout prints "NET 14000" followed by the weighing's code.
    layout.tk_tkwg1 = "IN [.wg_code]";
    layout.tk_tkwg2 = "NET [.wg_netto] [.wg_code]";
    insert(layout);
    // The printer and the layout share the code GSE, and these four settings point both kinds of
    // ticket to them.
    sysvar.prtbadge4 = sysvar.lybadge4 = sysvar.prtbadge = sysvar.lybadge = "GSE";
    reread(card);
    // Asks for a ticket at the first and at the second weighing.
    card.bd_tick1 = card.bd_tick2 = true;
    update(card);
    // Compares everything the indicator has printed so far, without the control character and with
    // runs of spaces reduced to one. The expected text therefore grows: the second check contains
    // the first ticket as well.
    const auto printed = [&](const QString& text) {
        site.waitUntil(
            text, [&] { return QString(site.indicator(1).printed.join(' ')).remove(u'\x01').simplified() == text; });
    };
    /// What the dock said while the tickets printed.
    QStringList printing;
    /// How many tickets the indicator had taken when the panel was reset.
    const auto weigh = [&](int choice, const std::function<void()>& enter) {
        // Runs one cycle. `choice` is the button for the type of weighing and `enter` makes the
        // remaining entries. The result is the indicator's running total, so it is 1 after the
        // first weighing and 2 after the second.
        const int resets = panel().resets;
        panel().press(map.ts_clstartman);
        onScreen(map.ts_scweegkz, choice);
        enter();
        printing.clear();
        // The condition also collects: at each poll it notes a printing text it has not seen yet.
        // Checking the status after the reset would be too late, because the printing is over by
        // then.
        site.waitUntil("the reset", [&] {
            if (const QString text = site.touchStation(1).statusText();
                text.startsWith("Printen") && !printing.contains(text))
                printing << text;
            return panel().resets > resets;
        });
        return gse[1].ticketsPrinted;
    };

    site.standOn(1, 24000);
    EXPECT_EQ(weigh(map.ts_clkeuzewg1,
                    [&] {
                        onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
                        onScreen(map.ts_scprodip, map.ts_clprod);
                        onScreen(map.ts_sctrsp, map.ts_cltrsp);
                        onScreen(map.ts_scklt, map.ts_clkltlst);
                        onScreen(map.ts_scbst, map.ts_clbstlst);
                    }),
              1);
    EXPECT_EQ(printing, QStringList{"Printen 1st ticket"});
    const Weeg2 open = buffered();
    printed("IN " + open.wg_code);
    EXPECT_TRUE(open.wg_tick1);

    comeBack(10000);
    EXPECT_EQ(weigh(map.ts_clkeuzewg2,
                    [&] {
                        site.waitUntil("the number", [&] { return panel().screen() == map.ts_scweegnr; });
                        panel().typeNumber(map.ts_adweegnr, open.wg_nr.toUInt(), 2);
                        panel().press(map.ts_clweegnr);
                    }),
              2);
    EXPECT_EQ(printing, QStringList{"Printen 2de ticket"}) << "the tickets of the second weighing";
    printed("IN " + open.wg_code + " NET 14000 " + open.wg_code);
    EXPECT_TRUE(buffered().wg_tick2);

    QList<int> states;
    // Both tickets have a row in the spool. Finding both printed shows that none is still waiting
    // after the panel was reset.
    for (const Tktspool& ticket : Cursor(Tktspool::status))
        states << ticket.ts_status;
    EXPECT_EQ(states, (QList<int>{SpoolState::Printed, SpoolState::Printed})) << "nothing is left to print later";
}

// First a refused card must not leave the cycle running. Then a request that belongs to someone
// else holds the lane's only slot, and the cycle has to wait its turn.
TEST_F(TouchTest, AnUnknownCardOrAWaitingRequestOfAnotherStopsNothingElse)
{
    reread(card);
    card.bd_toestand = Toestand::Free;
    update(card);
    panel().press(map.ts_clstartman);
    site.waitUntil("the message", [&] { return panel().screen() == map.ts_scmeld; });
    EXPECT_EQ(panel().text(map.ts_admeld1), "Badge ongeldig");
    panel().press(map.ts_clmelding);
    site.waitUntil("the end", [] { return !gse.touch[1].tsCyclussen.running; });

    // The cycle waits for the indicator's slot instead of emptying it.
    reread(card);
    card.bd_toestand = Toestand::Continuous;
    card.bd_soort = Soort::Aanvoer;
    update(card);
    site.standOn(1, 20000);
    // Takes the lane's request slot as another part of the program would, and leaves the answer
    // uncollected. The serial read next identifies this request, so a replaced one would be
    // noticed.
    ASSERT_TRUE(gse.setrequest(1, IndicatorRequest::RGW));
    const quint64 others = gse[1].Requests.serial;
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
    onScreen(map.ts_scprodip, map.ts_clprod);
    onScreen(map.ts_sctrsp, map.ts_cltrsp);
    onScreen(map.ts_scklt, map.ts_clkltlst);
    clock.advance(10s);
    EXPECT_EQ(gse[1].Requests.serial, others) << "another's answer is left for it";
    EXPECT_TRUE(user.notices.contains("can't read 1"));
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);
    // Collecting the answer frees the slot. The waiting cycle can then put its own question, and
    // its weighing is stored without a new start.
    EXPECT_EQ(gse.getrequest(1)->answer.number(), 20000);
    site.waitUntil("the weighing", [] { return Cursor(Weeg2::code).count() == 1; });
}

TEST_F(TouchTest, AMessageInPlaceOfTheWaitForTheBridgeIsWhatTheDockNames)
{
    site.standOn(1, 24000);
    // Stands for another cycle that holds the bridge. The name given here is what the dock and the
    // bridge's own line show as the holder.
    BridgeClaim other("cyclus 1");
    ASSERT_EQ(other.take(1), BridgeAnswer::Taken);
    panel().press(map.ts_clstartman);
    EXPECT_EQ(shown(), QStringList({"Wacht: brug bezet", "Even geduld"}));
    EXPECT_EQ(site.touchStation(1).statusText(), "Wacht: bezet door cyclus 1");
    site.faults(1).silent = true;
    // Waits for the text and not for the screen, because the waiting message already occupies the
    // same message screen.
    site.waitUntil("the off-line bridge", [&] { return panel().text(map.ts_admeld1) == "Weegbrug off-line"; });
    EXPECT_EQ(site.touchStation(1).statusText(), "Wachten op bevestiging melding");
}

TEST_F(TouchTest, TheWaitForTheBridgeSaysWhoHoldsItAndItsMessageGoesWhenItEnds)
{
    site.standOn(1, 24000);
    BridgeClaim other("cyclus 1");
    ASSERT_EQ(other.take(1), BridgeAnswer::Taken);
    panel().press(map.ts_clstartman);
    EXPECT_EQ(shown(), QStringList({"Wacht: brug bezet", "Even geduld"}));
    EXPECT_EQ(site.station(1).view.weegstatus, "Bezet door cyclus 1") << "the bridge's own line";
    // Once the bridge is free, the waiting cycle takes it and goes on to the choice by itself,
    // without a press from the driver.
    other.release();
    site.waitUntil("the choice", [&] { return panel().screen() == map.ts_scweegkz; });
    clock.advance(1s);
    // Both message lines must be emptied, or the text about the occupied bridge would remain on
    // the panel after the wait.
    EXPECT_EQ(QStringList({panel().text(map.ts_admeld1), panel().text(map.ts_admeld2)}), QStringList({"", ""}))
        << "what the next screens show of it";
    EXPECT_EQ(site.station(1).view.weegstatus, "Bezet door TouchDisplay [Touch 1]");
    EXPECT_EQ(site.touchStation(1).statusText(), "Lezen type weging");
}

/// The operator weighs the truck at the weighing screen while the display's cycle stands at the product.
TEST_F(TouchTest, TheOperatorWhoTakesTheBridgeEndsTheCycleWithAMessage)
{
    site.standOn(1, 25000);
    const int resets = panel().resets;
    toProduct("1-TCH-001");
    BridgeClaim screen("weegscherm");
    // `takeOver` succeeds although the display's cycle holds the bridge, whereas that cycle itself
    // waits when another holds it. The displaced cycle stops, and the notice names both parties.
    ASSERT_EQ(screen.takeOver(1), BridgeAnswer::Taken);
    EXPECT_EQ(shown(), QStringList({"Brug overgenomen", ""}));
    EXPECT_TRUE(user.notices.contains("Weegbrug 1 overgenomen door weegscherm: TouchDisplay [Touch 1] is gestopt"));
    awaitReset(resets);
    // Hands the bridge back as weighed for the truck now standing on it. The half minute that
    // follows shows that the stopped cycle does not resume once the bridge is free.
    screen.releaseWeighed(gse[1].Bridge.stay);
    clock.advance(30s);
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);
}

/// The driver cancels on the panel, or the operator presses RESET, while the weight is restless.
struct TouchCancelTest : testing::WithParamInterface<bool>, TouchTest {};

// With true the operator presses RESET at the station, with false the driver presses cancel on the
// panel. Both must have the same effect.
TEST_P(TouchCancelTest, ACancelledReadingIsWithdrawnAndTheLaneServesTheNextDriver)
{
    site.standOn(1, 24000);
    site.scale(1).restless = true;
    int resets = panel().resets;
    enterFirst();
    site.waitUntil("the reading", [] { return gse[1].Requests.isOpen(IndicatorRequest::RGW); });
    clock.advance(5s);
    if (GetParam())
        site.touchStation(1).reset();
    else
        panel().press(map.ts_clcancel);
    awaitReset(resets);
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(gse[1].Requests.code, IndicatorRequest::None) << "the question is withdrawn";
    // The truck is still there and its weight now settles. A request that had been left open would
    // get its answer in these seconds and store a weighing.
    site.scale(1).restless = false;
    clock.advance(5s);
    EXPECT_EQ(Cursor(Weeg2::code).count(), 0);

    resets = panel().resets;
    // The same truck may start again without driving off, because the cancelled cycle never
    // weighed it.
    enterFirst();
    awaitReset(resets);
    ASSERT_EQ(Cursor(Weeg2::code).count(), 1);
    EXPECT_EQ(buffered().wg_wg1a, 24000);
    EXPECT_FALSE(user.notices.contains("can't read 1"));
}

INSTANTIATE_TEST_SUITE_P(, TouchCancelTest, testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "Reset" : "Cancel"); });

TEST_F(TouchTest, APlateWithAnOpenFirstWeighingIsOfferedItsSecond)
{
    site.standOn(1, 24000);
    int resets = panel().resets;
    enterFirst();
    awaitReset(resets);
    const Weeg2 open = buffered();

    // As after a restart just after his first weighing was stored: he asks for it again, still on the bridge. He is
    // told that it is stored, and it stays open for his return.
    restart();
    resets = panel().resets;
    // The cleared bridge state matters here: the truck has not moved, and without it this press
    // would be answered with the request to leave the bridge.
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
    site.waitUntil("the offer", [&] { return panel().screen() == map.ts_scweegnr; });
    // The number is already filled in by the offer, so confirming it is enough.
    panel().press(map.ts_clweegnr);
    site.waitUntil("the outcome", [&] { return panel().text(map.ts_admeld1) == "Weging bewaard"; });
    // It is his outcome: neither the operator's RESET nor a cancel wipes it before he has read it.
    clock.advance(500ms);
    site.touchStation(1).reset();
    panel().press(map.ts_clcancel);
    clock.advance(2s);
    // Two and a half seconds after the message appeared, and after a RESET and a cancel, the
    // driver can still read his number. The count below confirms that no reset came.
    EXPECT_EQ(shown(), QStringList({"Weging bewaard", "Weegnummer " + open.wg_nr}));
    EXPECT_EQ(panel().resets, resets);
    EXPECT_EQ(std::tuple(buffered().wg_status, Cursor(Weeg2::code).count()), std::tuple(QString(WeegStatus::Open), 1));
    panel().press(map.ts_clmelding);
    awaitReset(resets);

    // As after a restart in the middle of his cycle: the driver asks for his first weighing again.
    site.standOn(1, 9000);
    restart();
    resets = panel().resets;
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
    site.waitUntil("the offer", [&] { return panel().screen() == map.ts_scweegnr; });
    EXPECT_EQ(panel().number(map.ts_adweegnr, 2), open.wg_nr.toUInt());
    panel().press(map.ts_clweegnr);
    awaitReset(resets);
    ASSERT_EQ(Cursor(Weeg2::code).count(), 1);
    EXPECT_EQ(std::tuple(buffered().wg_nr, buffered().wg_status, buffered().wg_netto),
              std::tuple(open.wg_nr, QString(WeegStatus::Complete), Decimal(15000)));

    // A plate without an open one goes on to its load.
    resets = panel().resets;
    // That plate's earlier weighing is complete, so nothing is offered and the entries run through
    // to a second row.
    comeBack(24000);
    enterFirst();
    awaitReset(resets);
    EXPECT_EQ(Cursor(Weeg2::code).count(), 2);
}

/// The dossier refuses the first weighing's row for a while, as a full disk does.
struct TouchRefusedTest : testing::WithParamInterface<Engine>, TouchTest {
    TouchRefusedTest() : TouchTest(GetParam()) {}

    // Makes the database reject inserts into weeg2, or accept them again. Updates are not
    // affected, so only the storing of a new weighing fails.
    void refuse(bool refuses)
    {
        Connection& connection = dossier.database().connection();
        if (GetParam() == Engine::Embedded) {
            // SQLite takes the refusal inside the trigger itself, in one statement.
            connection.execute(refuses ? "CREATE TRIGGER refuse BEFORE INSERT ON weeg2 BEGIN SELECT RAISE(ABORT, "
                                         "'refused'); END"
                                       : "DROP TRIGGER refuse");
        } else if (refuses) {
            // PostgreSQL needs a function for the trigger to call. Lifting the refusal drops the
            // trigger but keeps the function, so a test can switch the refusal on once per
            // database.
            connection.execute("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END "
                               "$$ LANGUAGE plpgsql");
            connection.execute("CREATE TRIGGER refuse BEFORE INSERT ON weeg2 FOR EACH ROW EXECUTE FUNCTION refuse()");
        } else {
            connection.execute("DROP TRIGGER refuse ON weeg2");
        }
    }
};

TEST_P(TouchRefusedTest, AFirstWeighingThatFailedIsTriedAgainAsTheSameFirstWeighing)
{
    site.standOn(1, 38420);
    refuse(true);
    const int resets = panel().resets;
    enterFirst();
    site.waitUntil("the failure", [&] { return !failures.isEmpty(); });
    // The weight was read at most a tick before its save failed.
    const DateTime failed = now();
    // The driver reads that his weighing waits, and the operator is told once while it is tried again.
    EXPECT_EQ(shown(), QStringList({"Weging wacht", "Even geduld"}));
    // Ten seconds in which the save is tried again. A report for each attempt would make the list
    // of failures longer than one.
    clock.advance(10s);
    EXPECT_EQ(failures.size(), 1) << qPrintable(failures.join('\n'));
    EXPECT_EQ(buffered().wg_code, QString());
    refuse(false);
    site.waitUntil("the outcome", [&] { return panel().text(map.ts_admeld1) == "Weging bewaard"; });
    // Neither the operator's RESET nor a cancel wipes it before the driver has read it.
    clock.advance(1800ms);
    // RESET and cancel come almost two seconds after the outcome appeared. Neither may take the
    // weighing number from the panel; only the acknowledgement below does.
    site.touchStation(1).reset();
    panel().press(map.ts_clcancel);
    clock.advance(1s);
    EXPECT_EQ(shown(), QStringList({"Weging bewaard", "Weegnummer " + buffered().wg_nr}));
    EXPECT_EQ(panel().resets, resets);
    panel().press(map.ts_clmelding);
    awaitReset(resets);
    failures.clear();

    const Weeg2 first = buffered();
    EXPECT_EQ(Cursor(Weeg2::code).count(), 1);
    EXPECT_EQ(std::tuple(first.wg_status, first.wg_wg1a, first.wg_wg2a),
              std::tuple(QString(WeegStatus::Open), Decimal(38420), Decimal(0)));
    // Stamped with the moment of its weight, not with that of the save that took it.
    EXPECT_EQ(std::tuple(first.wg_datum, first.wg_wg1adat), std::tuple(failed.date(), failed.date()));
    // The stamp must lie within the second before the failure. The save that succeeded came at
    // least ten seconds later, so a stamp taken from that save would fall outside.
    EXPECT_LE(first.wg_wg1auur, failed.timeText());
    EXPECT_GE(first.wg_wg1auur, (failed - 1s).timeText());
    EXPECT_NE(panel().text(map.ts_admeld1), "Onbekend weegnummer");

    comeBack(12000);
    // The number given to the driver after the retries must find his weighing: 38420 - 12000 =
    // 26420 net.
    enterSecond(first.wg_nr);
    site.waitUntil("the second weighing", [&] { return buffered().wg_status == WeegStatus::Complete; });
    EXPECT_EQ(buffered().wg_netto, 26420);
}

INSTANTIATE_TEST_SUITE_P(, TouchRefusedTest, testing::Values(Engine::Embedded, Engine::Server), [](const auto& test) {
    return std::string(test.param == Engine::Server ? "Server" : "File");
});

/// The server goes away as the first or the second weighing commits, just after, or just before its save (`None`), and
/// comes back a while later.
struct TouchDoubtCase {
    // True if the cut falls on the second weighing. The first is then completed while the line is
    // still up.
    bool isSecond;
    ServerRelay::Cut cut;
};

/// The workstation reaches the server through a line that the test cuts.
struct TouchServerTest : TouchTest {
    // The base is told not to start the site. The members below are built before this body runs,
    // so the site starts with the database that goes through the relay.
    TouchServerTest() : TouchTest(Engine::Server, false) { site.start(); }

    // The order of these three members matters: the relay needs the dossier's location, the
    // workstation connects to the relay, and `use` needs the workstation.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    UseDatabase use{workstation};
};

struct TouchDoubtTest : testing::WithParamInterface<TouchDoubtCase>, TouchServerTest {};

TEST_P(TouchDoubtTest, TheWeighingIsStoredOnceAsWhatItIsAndTheDriverToldWhetherItIs)
{
    // Only a cut before the commit loses the weighing. With `None` the line is gone before the
    // save begins, so the station still has the weighing and can store it when the server returns.
    const bool isStored = GetParam().cut != ServerRelay::Cut::BeforeCommit;
    const QStringList waiting{"Wacht op de server", "Even geduld"};
    // With this on, a completed weighing is expected in Weeg as well, so a double import would
    // show up in that table's count.
    sysvar.autoimportdirect = true;
    site.standOn(1, 38420);
    QString number;
    if (GetParam().isSecond) {
        const int resets = panel().resets;
        enterFirst();
        awaitReset(resets);
        number = buffered().wg_nr;
        comeBack(12000);
    }
    // Runs just before the last press. For a cut at the commit it only prepares the relay, which
    // then cuts when the save on weeg2 gets there; for `None` it cuts the line at once.
    const auto cut = [&] {
        if (GetParam().cut != ServerRelay::Cut::None)
            return relay.cutAtCommit(GetParam().cut, "weeg2");
        relay.cut();
        // The relay cuts it within its next poll, in real time.
        for (int tries = 0; tries < 100 && !relay.isDown(); ++tries)
            QThread::msleep(10);
    };
    const int resets = panel().resets;
    GetParam().isSecond ? enterSecond(number, cut) : enterFirst(cut);
    EXPECT_EQ(shown(), waiting);
    ASSERT_TRUE(relay.isDown());
    // The message's button acknowledges nothing yet, and neither the driver's cancel nor the operator's RESET ends a
    // cycle that owes him what became of his weighing.
    panel().press(map.ts_clmelding);
    panel().press(map.ts_clcancel);
    clock.advance(2s);
    site.touchStation(1).reset();
    clock.advance(10s);
    // The cancel button must not stay latched, or the press could count later, when the cycle can
    // be cancelled again.
    EXPECT_FALSE(panel().isLatched(map.ts_clcancel));
    EXPECT_EQ(shown(), waiting);
    EXPECT_EQ(panel().resets, resets);
    EXPECT_TRUE(gse.touch[1].tsCyclussen.running);
    EXPECT_FALSE(user.notices.filter(QRegularExpression("^Touchdisplay 1 (wacht op|zegt de chauffeur)")).isEmpty())
        << "the operator reads why RESET did nothing";

    relay.restore();
    // The message screen is already up, so the test waits until the second line is no longer "Even
    // geduld". Calling `shown` directly could return the waiting text.
    site.waitUntil("the outcome", [&] { return panel().text(map.ts_admeld2) != waiting[1]; });
    const Weeg2 stored = buffered();
    const QStringList outcome = isStored ? QStringList{"Weging bewaard", "Weegnummer " + stored.wg_nr}
                                         : QStringList{"Weging niet bewaard", "Ga naar het bureau"};
    EXPECT_EQ(shown(), outcome);
    panel().press(map.ts_clmelding);
    awaitReset(resets);

    // One text for the whole table: status, first weight and second weight of each row. V is a
    // completed weighing and G an open one, so a duplicate row would also change the text.
    const auto weighings = [] {
        QStringList all;
        for (const Weeg2& wg : Cursor(Weeg2::code))
            all << QString("%1 %2 %3").arg(wg.wg_status, wg.wg_wg1a.toString(), wg.wg_wg2a.toString());
        return all.join(", ");
    };
    const bool isComplete = GetParam().isSecond && isStored;
    // An open row remains in two cases: a first weighing that was stored, or a second one that was
    // lost and leaves its first as it was. A lost first weighing leaves the table empty.
    const bool isOpen = GetParam().isSecond != isStored;
    EXPECT_EQ(weighings(), isComplete ? "V 38420 12000" : isOpen ? "G 38420 0" : "");
    EXPECT_EQ(Cursor(Weeg::code).count(), isComplete ? 1 : 0);

    // The truck's own weighings are taken as what they are, once.
    if (!isComplete) {
        // A lost first weighing is made again by the truck that is still on the bridge. After
        // that, the unfinished cases go the same way and must end in one completed row.
        if (!isOpen) {
            const int before = panel().resets;
            enterFirst();
            awaitReset(before);
        }
        number = buffered().wg_nr;
        comeBack(12000);
        const int before = panel().resets;
        enterSecond(number);
        awaitReset(before);
    }
    EXPECT_EQ(weighings(), "V 38420 12000");
    ASSERT_EQ(Cursor(Weeg::code).count(), 1);
    EXPECT_EQ(Cursor(Weeg::code).lastRecord()->wg_netto, 26420);
    // The operator learns of a weighing that was lost, and of nothing else than the server's absence.
    const QStringList told = std::exchange(failures, {});
    EXPECT_EQ(told.filter("is niet bewaard").size(), isStored ? 0 : 1) << qPrintable(told.join('\n'));
    // The filter must return the list unchanged, which means that each message begins with one of
    // these two texts.
    EXPECT_EQ(told.filter(QRegularExpression("^(Geen verbinding|Weging \\d+ is niet bewaard)")), told);
}

INSTANTIATE_TEST_SUITE_P(, TouchDoubtTest,
                         testing::Values(TouchDoubtCase{false, ServerRelay::Cut::None},
                                         TouchDoubtCase{false, ServerRelay::Cut::AfterCommit},
                                         TouchDoubtCase{false, ServerRelay::Cut::BeforeCommit},
                                         TouchDoubtCase{false, ServerRelay::Cut::AfterAnswer},
                                         TouchDoubtCase{true, ServerRelay::Cut::None},
                                         TouchDoubtCase{true, ServerRelay::Cut::AfterCommit},
                                         TouchDoubtCase{true, ServerRelay::Cut::BeforeCommit}),
                         [](const auto& test) {
                             // "Lost" refers to the line that went down before the save, not to
                             // the weighing, which is stored in the end. "NotStored" is the case
                             // in which the weighing itself is gone.
                             const char* cut = test.param.cut == ServerRelay::Cut::None          ? "Lost"
                                               : test.param.cut == ServerRelay::Cut::AfterCommit ? "Stored"
                                               : test.param.cut == ServerRelay::Cut::AfterAnswer ? "StoredAndTold"
                                                                                                 : "NotStored";
                             return std::string(test.param.isSecond ? "Second" : "First") + cut;
                         });

/// The line is cut as the overweight of a second weighing is logged, and comes back a while later.
struct TouchOverweightTest : testing::WithParamInterface<ServerRelay::Cut>, TouchServerTest {};

TEST_P(TouchOverweightTest, IsLoggedOnceAndTheDriverToldOfItOnceTheServerIsBack)
{
    // The limit lies between the two weights: 12000 passes at the first weighing, and 38420
    // exceeds the 30000 at the second.
    auto limited = find(Badges::badgenr, card.bd_badgenr);
    limited->bd_maxbrut = 30000;
    update(*limited);
    site.standOn(1, 12000);
    int resets = panel().resets;
    enterFirst();
    awaitReset(resets);
    const Weeg2 open = buffered();
    comeBack(38420);
    resets = panel().resets;
    // The cut is tied to the overweight log and not to weeg2, so the line goes down while the
    // refusal is being recorded.
    enterSecond(open.wg_nr, [&] { relay.cutAtCommit(GetParam(), "overgw"); });
    EXPECT_EQ(shown(), QStringList({"Wacht op de server", "Even geduld"}));
    ASSERT_TRUE(relay.isDown());
    clock.advance(10s);

    relay.restore();
    site.waitUntil("the overweight", [&] { return panel().text(map.ts_admeld1) == "Overgewicht"; });
    panel().press(map.ts_clmelding);
    awaitReset(resets);
    clock.advance(5s);
    // One row is right for both cuts. If the log was committed before the line went down, it must
    // not be written again; if it was not, it must still be written.
    ASSERT_EQ(Cursor(Overgw::datum).count(), 1);
    const Overgw logged = *Cursor(Overgw::datum).lastRecord();
    EXPECT_EQ(std::tuple(logged.ov_weegnr, logged.ov_bruto), std::tuple(open.wg_nr, Decimal(38420)));
    // The refused second weighing leaves the first open and without a second weight, so the truck
    // can come back for it.
    EXPECT_EQ(std::tuple(buffered().wg_status, buffered().wg_wg2a), std::tuple(QString(WeegStatus::Open), Decimal(0)));
    // Removes the messages about the missing connection; nothing else may have been reported.
    EXPECT_EQ(std::exchange(failures, {}).filter(QRegularExpression("^(?!Geen verbinding)")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(, TouchOverweightTest,
                         testing::Values(ServerRelay::Cut::AfterCommit, ServerRelay::Cut::BeforeCommit),
                         [](const auto& test) {
                             return std::string(test.param == ServerRelay::Cut::AfterCommit ? "Stored" : "NotStored");
                         });

// Checks the shipped file directly, with no station or panel involved. A translation must have 1
// to 20 characters.
TEST(TouchTexts, FitTheDisplayInFourLanguages)
{
    const QString texts = readTextFile(shippedData("translations/touch.tsv"));
    for (const QString& line : texts.split(u'\n')) {
        if (!line.startsWith("$_brasset."))
            continue;
        // The first column is the key, so it is skipped. Exactly four translations must follow,
        // and an extra tab at the end of the line would count as a fifth.
        const QStringList translations = line.split(u'\t').mid(1);
        EXPECT_EQ(translations.size(), 4) << qPrintable(line);
        for (const QString& text : translations)
            EXPECT_TRUE(!text.isEmpty() && text.size() <= 20) << qPrintable(line);
    }
}

} // namespace
} // namespace quendral

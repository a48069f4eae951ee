// What goes wrong around a cycle, and what happens beside it.

#include "devices/hubs/bridge.h"
#include "lib/appl/appl.h"
#include "lib/editions/places.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/db/lock.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/silo.h"
#include "schema/tktspool.h"
#include "schema/weeg2.h"
#include "sim/devices/touch_panel.h"
#include "stations/cycle/cycle_test.h"
#include "stations/cycle/terminal/input_checks.h"
#include "support/db/server_relay.h"
#include "support/lib/scripted_messages.h"
#include "support/lib/test_edition.h"
#include "weighing/rules/tickets/spool.h"

namespace quendral {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct FourLanes : testing::WithParamInterface<IndicatorProtocol>, CycleTest {
    FourLanes() : CycleTest(Engine::Embedded, GetParam()) {}
};

// Four trucks are weighed in and out side by side. Only lane 1's second weighing needs the
// operator's yes, so lanes 2 to 4 must open their barriers and store their rows while it stands
// waiting.
TEST_P(FourLanes, WeighAtOnceWhileOneWaitsForTheOperator)
{
    const QList lanes{1, 2, 3, 4};
    for (const int n : lanes) {
        Aanduid& map = site.addLane(n, protocol).Regs;
        map.ad_bar2 = map.ad_bdprod = true;
        site.addReader(n, n).ParRec.bp_extended = false;
    }
    play("set autoimportdirect=.T. prtbadge=GSE lybadge=GSE typecontrolegewichten=4 bd_controlewg2=.T.; off");
    // `set` changes only the first badge: bd_controlewg2 is meant for that card alone, but
    // bd_tick2 has to be on for the cards of all lanes.
    for (Badges& card : Cursor<Badges>().all()) {
        card.bd_tick2 = true;
        update(card);
    }
    // Each lane gets its own weight, so a mix-up between lanes shows in the net: lane 3 weighs
    // 30000 + 100 * 3 = 30300 in and 12000 out, which leaves 18300.
    const auto arrive = [&](int kg, int more) {
        for (const int n : lanes)
            site.driveOn(n, kg + more * n);
        clock.advance(15s);
        for (const int n : lanes)
            site.presentBadge(n, NullLead(n, 6));
    };
    // Barriers are collected over many looks, because one may be shut again before the last one
    // opens. The set must be cleared between the two arrivals; after the operator's yes it is
    // kept, and lane 1 fills it up to 4.
    QSet<int> released;
    const auto awaitBarriers = [&](int count) {
        until("the barriers", [&] {
            for (const int n : lanes) {
                if (site.indicator(n).barrierIsOpen(2))
                    released << n;
            }
            return released.size() == count;
        });
    };

    arrive(30000, 100);
    for (const int n : lanes)
        site.keyInAtReader(n, "10");
    awaitBarriers(4);
    released.clear();
    arrive(12000, 0);
    // The serial dialect moves a completed weighing into weeg at once; over TCP it waits in weeg2 for the import.
    struct Completed {
        QString badge;
        Decimal netto;
        QString code;
    };
    const auto completed = [&] {
        std::vector<Completed> rows;
        const auto take = [&rows](const auto& wg) { rows.push_back({wg.wg_badge, wg.wg_netto, wg.wg_code}); };
        if (protocol == IndicatorProtocol::Tcp)
            std::ranges::for_each(Cursor(Weeg2::import).all(), take);
        else
            std::ranges::for_each(Cursor<Weeg>().all(), take);
        return rows;
    };
    awaitBarriers(3);
    EXPECT_FALSE(released.contains(1));
    EXPECT_EQ(completed().size(), 3);
    play("yes");
    awaitBarriers(4);

    play("is weeg2=4");
    const std::vector<Completed> rows = completed();
    ASSERT_EQ(rows.size(), 4);
    for (const Completed& wg : rows) {
        const int n = wg.badge.toInt();
        EXPECT_EQ(wg.netto, 18000 + 100 * n);
        EXPECT_THAT(site.indicator(n).printed.join().toStdString(), HasSubstr(wg.code.toStdString()));
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, FourLanes, testing::Values(IndicatorProtocol::Ascii, IndicatorProtocol::Tcp),
                         [](const auto& info) { return info.param == IndicatorProtocol::Tcp ? "Tcp" : "Serial"; });

TEST_F(CycleTest, ResetEndsItInEveryStateAndTheNextTruckInheritsNothing)
{
    play("set ad_klant=.T. ad_bdcmr=.T. ad_bdtransp=.T. ad_produkt=.T. ad_oorsprong=.T. ad_m3=.T. "
         "typecontrolegewichten=4 bd_controlewg1=.T.; on 30000");
    const QStringList answers{"wait 0", "key 1", "ok", "type 000005", "go", "key 10", "ok", "key 3", "ok", "key 7"};
    // Each round gives one answer more before the reset, so the cycle is broken off after the
    // first answer, after the second, and so on up to all ten. Every round has to end alike, with
    // barrier 1 open and no question left to the operator or the driver.
    for (int given = 1; given <= answers.size(); ++given) {
        SCOPED_TRACE(given);
        play("badge; " + answers.first(given).join(u';') + "; wait 4; reset; back; terminal Weging afgebroken");
        EXPECT_FALSE(cycles.question || site.indicator(1).asksInput());
    }
    // With the card filled in, only the m3 and the operator's question remain. The row has to show
    // the card's X, 11 and Y and the 2 typed now; a 10, 3 or 7 would be left over from a round
    // that was reset.
    play("is weeg2=0; set bd_klt=000001 bd_trsp=X bd_prod=11 bd_herkomst=Y; badge; key 2; yes; ahead;"
         "is wg_trsp=X wg_prod=11 wg_herkomst=Y wg_gwm3=2");
}

struct CycleStoreTest : testing::WithParamInterface<Engine>, CycleTest {
    CycleStoreTest() : CycleTest(GetParam()) {}
};
ON_BOTH_ENGINES(CycleStoreTest);

// The truck weighs 30000 and then 12000, and its net of 18000 cannot be added to a stock of
// 9999999999. That failure has to undo what was written before it: the weighing keeps status G,
// the order stays at 0 and the card at 2.
TEST_P(CycleStoreTest, FailedStoreKeepsNothingAndTheWayAheadShut)
{
    // The stock no longer fits its field, after the order and the weighing have been written.
    play("set autoimportdirect=.T. bd_toestand=2 bd_klt=000001 bd_silo=000006 bd_order=00000007 sl_voorr=9999999999;"
         "weigh 30000; on 12000; badge; back; terminal Ga naar het bureau;"
         "is wg_status=G weeg=0 od_gewogen=0 bd_toestand=2 badgereg2=1");
    EXPECT_EQ(std::exchange(failures, {}).size(), 1);

    // Cards that are open on a screen stop nothing.
    play("set sl_voorr=0");
    // The truck never left, so the same second weighing is tried again. The silo is locked before
    // the badge, the card only once the cycle runs; both locks last to the end of the test,
    // through the storing.
    const Lock silo(*find(Silo::code, "000006"));
    play("badge");
    const Lock card(*find(Badges::code, "000001"));
    play("ahead; is weeg=1 od_gewogen=18000 sl_voorr=18000 bd_toestand=1");
}

TEST_P(CycleStoreTest, TicketFollowsTheCodeThatTheCopyGets)
{
    play("set autoimportdirect=.T. bd_tick2=.T. prtbadge=GSE lybadge=GSE; weigh 30000");
    // Another row takes code 00000001 between the two weighings, so the copy into weeg has to move
    // on to 00000002, and the ticket must name that code.
    Weeg taken;
    taken.wg_code = "00000001";
    insert(taken);
    play("weigh 12000; is wg_code=00000002 wg_tick2=.T.; printed NET 18000 00000002");
}

TEST_P(CycleStoreTest, FailedCopyLeavesTheWeighingInTheBuffer)
{
    // An edition's own row, which another row is in the way of.
    const ScopedEdition grain("Olvaq", [](Extensions& places) {
        // The hook runs when a weighing is copied into weeg and adds a row under its wg_code. The
        // row inserted below with 00000001 stands in its way and makes the copy fail.
        ScopedEdition::put(places, places::takenOverWeighing, std::function<void(const Weeg&)>([](const Weeg& wg) {
                               Row row(tableNamed("olvaq_weeg_orders"));
                               row.set("wg_code", wg.wg_code);
                               insert(row);
                           }));
    });
    play("set autoimportdirect=.T. weeg_versie=Olvaq bd_order=00000007; weigh 30000");
    Row taken(tableNamed("olvaq_weeg_orders"));
    taken.set("wg_code", "00000001");
    insert(taken);
    // Only the copy is undone: weeg stays empty and wg_transfer false, while the completed
    // weighing keeps status V and the order its 18000. A stock that fails, as in
    // FailedStoreKeepsNothingAndTheWayAheadShut, undoes the weighing as well.
    play("weigh 12000; is weeg=0 wg_status=V wg_transfer=.F. od_gewogen=18000");
    EXPECT_THAT(user.notices, Contains("Weging kan niet worden geimporteerd : 000001"));
}

TEST_F(CycleTest, SilentTerminalEndsIt)
{
    play("set ad_bdprod=.T.; on 30000; badge; terminal Produkt");
    site.terminal(1).faults.silent = true;
    until("the end", [&] { return !row.running; });
    EXPECT_THAT(appl.lblautomessage.toStdString(), HasSubstr("Tijd verstreken (000001)"));
    play("back; is weeg2=0");
}

/// The reader's cable is pulled while the truck is weighed: the driver reads what became of his weighing once it is
/// back, but a driver who comes much later is not greeted with it.
TEST_F(CycleTest, ReaderThatComesBackTellsTheOutcome)
{
    // Card 3 makes the second round a first weighing again; card 1 would complete the row it left
    // in the first round.
    for (const auto& [away, told, card] : {std::tuple<Milliseconds, bool, QString>(20s, true, "1"),
                                           std::tuple<Milliseconds, bool, QString>(10min, false, "3")}) {
        play("set ad_bdprod=.T.; on 30000");
        // A scale that does not settle holds the cycle in state 5, with its question answered.
        // That gives the reader time to go off-line first; once the scale is still, the weighing
        // ends without it.
        site.scale(1).restless = true;
        play("badge " + card + "; terminal Produkt; type 10; go; state 5");
        site.terminal(1).faults.silent = true;
        until("the reader off-line", [&] { return badge[1].OffLine; });
        site.scale(1).restless = false;
        play("ahead; off");
        clock.advance(away);
        site.terminal(1).faults.silent = false;
        sysvar.setonline = true;
        until("the reader on-line", [&] { return !badge[1].isOffLine(); });
        // advanceUntil() tells whether the text came within 15 seconds. After 20 seconds away it
        // has to; after ten minutes it has to stay out for all of that time.
        EXPECT_EQ(clock.advanceUntil([&] { return site.terminal(1).displayLine(1).contains("Weging OK"); }, 15s), told)
            << away.count();
    }
}

TEST_F(CycleTest, StuckPrinterLetsTheTruckGoWithAMessage)
{
    play("set bd_tick1=.T. prtbadge4=GSE lybadge4=GSE ad_iptk=0; on 30000; badge; ahead; terminal OK, ticket in bureau;"
         "is weeg2=1");
    EXPECT_EQ(std::exchange(failures, {}).size(), 1);
}

/// The driver is sent to the office for a ticket that did not print, whether its printer was refused at once or gave
/// up on it later: it waits there on the list, and does not come out on the lane once the printer works again.
TEST_F(CycleTest, TicketThatDidNotPrintWaitsAtTheOfficeAndNeverOnTheLane)
{
    // As in the program, which tries again what is due.
    startTicketSpool();
    // The coil is put back after each cycle, so the printer works again during the 120 seconds
    // that follow. A ticket that was still to be printed on the lane would come out then.
    const int coil = lane.Regs.ad_iptk;
    size_t listed = 0;
    // The first weighing's ticket goes to the indicator's printer, whose station gives up on it; the second's to a
    // printer that does not exist.
    for (const auto& [weighing, ticket] :
         {std::pair<QString, QString>("set bd_tick1=.T. prtbadge4=GSE lybadge4=GSE; on 30000", "IN"),
          std::pair<QString, QString>("set bd_tick2=.T. prtbadge=NOPE lybadge=GSE; on 12000", "NET")}) {
        SCOPED_TRACE(ticket.toStdString());
        play(weighing);
        // The station's printer coil, not the indicator's.
        lane.Regs.ad_iptk = 0;
        play("badge; ahead; terminal OK, ticket in bureau");
        lane.Regs.ad_iptk = coil;
        play("off; wait 120; unprinted " + ticket);
        // Each round adds one ticket to the office's list, 1 and then 2, and none may remain Due,
        // since those are tried again.
        EXPECT_EQ(unprintedTickets().size(), ++listed);
        EXPECT_EQ(Cursor<Tktspool>().where(col(&Tktspool::ts_status) == SpoolState::Due).count(), 0);
    }
    stopTicketSpool();
    std::exchange(failures, {});
}

TEST_F(CycleTest, WaitForTheIndicatorsPrinterIsShownInTheOperatorsLanguage)
{
    appl.taal = "F";
    play("set bd_tick2=.T. prtbadge=GSE lybadge=GSE; on 30000; badge; state 10");
    gse.setrequest(1, IndicatorRequest::FCL);
    play("wait 1");
    EXPECT_THAT(user.notices, Contains("Attente de la demande doCyclus 10"));
    EXPECT_THAT(user.notices, Contains("Démarrage badgeread 1"));
    appl.taal = "N";
}

TEST_F(CycleTest, ABusyRequestSlotIsShownInTheOperatorsLanguage)
{
    appl.taal = "F";
    play("on 30000");
    // The slot is taken before the badge, so the cycle has to wait for the slot itself and the
    // notice names FCL, which fills it. In the test above it is taken only in state 10, and the
    // notice names doCyclus.
    gse.setrequest(1, IndicatorRequest::FCL);
    play("badge; state 10; wait 3");
    EXPECT_THAT(user.notices, Contains("En attente de la demande FCL"));
    appl.taal = "N";
}

TEST_F(CycleTest, RefusalOpensItsBarrierWhileTheSlotIsBusy)
{
    play("set bd_klt=000002; on 30000");
    gse.setrequest(1, IndicatorRequest::FCL);
    play("badge; back");
}

TEST_F(CycleTest, TruckGetsItsSecondWeighingAfterARestart)
{
    // The product is asked at the second weighing alone, so `weigh 30000` needs no answer. The
    // stop comes in the middle of that question.
    play("set ad_bdprod=.T. ad_bdprod_weging=2; weigh 30000; on 12000; badge; terminal Produkt");
    site.stop();
    site.start();
    // The attempt that was broken off opens no barrier and leaves the first weighing in the
    // buffer, where the next badge completes it: 30000 - 12000 = 18000, still in one row.
    play("shut; badge; type 10; go; ahead; is weeg2=1 wg_netto=18000");
}

/// The program stopped while the terminal asked a question: once it is back, the terminal asks and shows nothing of
/// the cycle that ended with it.
TEST_F(CycleTest, ARestartClearsWhatTheTerminalShowed)
{
    play("set ad_bdprod=.T.; on 30000; badge; terminal Produkt");
    // `terminal Produkt` only waits for the text; the stop has to come when the terminal really
    // asks for input, or there would be nothing to clear.
    until("the question", [&] { return site.terminal(1).asksInput(); });
    site.stop();
    site.start();
    until("the terminal cleared", [&] { return !site.terminal(1).asksInput(); });
    clock.advance(2s);
    EXPECT_EQ(site.terminal(1).displayLine(1), "");
    EXPECT_EQ(site.terminal(1).displayLine(4), "");
    play("shut; badge; terminal Produkt; type 10; go; ahead; is weeg2=1");
}

TEST_F(CycleTest, LongSilenceOfTheIndicatorDoesNotWeighTheNextTruck)
{
    play("set resetcomm=0; on 30000");
    site.scale(1).restless = true;
    play("badge; state 5");
    // Off-line in state 5, with the weight still unread. The scale settles during the silence, so
    // a cycle that lived on would take that weight as soon as the flag drops; it has to be over by
    // then, with both barriers shut.
    gse.setoffline(1);
    site.scale(1).restless = false;
    play("wait 40");
    gse[1].OffLine = false;
    play("shut; is weeg2=0");
}

/// Another lane, such as a touch display, holds the bridge: the badge's driver waits, and the truck that the other lane
/// weighed is not weighed again by the badge.
TEST_F(CycleTest, BadgeWaitsWhileAnotherLaneWeighsOnItsBridge)
{
    play("on 10010");
    BridgeClaim touch("touchdisplay 1");
    ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);
    play("badge 2; terminal Wacht: brug bezet; wait 30; is weeg2=0");
    EXPECT_TRUE(row.running);
    EXPECT_EQ(site.terminal(1).displayLine(1), "Wacht: brug bezet") << "for as long as he waits";
    EXPECT_THAT(site.station(1).view.weegstatus.toStdString(), HasSubstr("WACHT: BEZET DOOR TOUCHDISPLAY 1"));

    // The truck that the touch display weighed still stands there: the badge's driver is told to drive off first.
    touch.releaseWeighed(touch.stay());
    play("back; terminal Verlaat de weegbrug; is weeg2=0");
    EXPECT_EQ(site.station(1).view.weegstatus, "Gewogen door touchdisplay 1, wacht op vrije weegbrug: 10010 kg");
    play("off; wait 20; is weeg2=0");

    play("on 10010");
    ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);
    play("badge 2; terminal Wacht: brug bezet");
    // A plain release() leaves the truck unweighed, so the waiting badge goes on and weighs it.
    // releaseWeighed(), used above, marks the truck as done, which ends the badge's cycle.
    touch.release();
    play("ahead; is weeg2=1 wg_badge=000002 wg_wg1a=10010");
}

/// One terminal speaks one language: its card's from the start of the cycle, the wait for the bridge too, or the
/// program's where the card names none.
TEST_F(CycleTest, TheTerminalSpeaksTheCardsLanguageFromTheStartOfTheCycle)
{
    // The third case leaves the card's language blank, by way of `~`, so the program's F decides.
    // In the other two the card wins over the program, for the wait and the question alike.
    const struct {
        const char* program;
        const char* card;
        const char* wait;
        const char* question;
    } cases[] = {{"F", "N", "Wacht: brug bezet", "Produkt"},
                 {"N", "F", "Attente: pont occupé", "Produit"},
                 {"F", "~", "Attente: pont occupé", "Produit"}};
    BridgeClaim touch("touchdisplay 1");
    for (const auto& [program, language, wait, question] : cases) {
        SCOPED_TRACE(std::string(program) + language);
        appl.taal = program;
        play(QString("set ad_bdprod=.T. bd_taal=") + language + "; on 30000");
        ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);
        play(QString("badge; terminal ") + wait);
        touch.release();
        play(QString("terminal ") + question + "; reset; back; off");
    }
    appl.taal = "N";
}

/// The weight of a truck that does not settle is being read when it drives off; the bridge reads -20 to +20 kg, never
/// stable, until another truck drives on and stands still.
TEST_F(CycleTest, ATruckThatLeavesWhileItsRestlessWeightIsReadIsNotWeighedByTheNext)
{
    play("on 24000");
    site.scale(1).restless = true;
    play("badge; state 5; wait 5");
    // The truck is gone, but the scale stays restless around zero and gives the cycle no stable
    // weight to end on; the empty bridge itself has to end it.
    site.driveOn(1, 0);
    // The way it came in by is opened again, as for a refused truck.
    play("back; terminal Weegbrug is leeg");
    site.scale(1).restless = false;
    play("on 19000; wait 30; is weeg2=0");
}

TEST_F(CycleTest, ItsCycleHoldsTheBridgeUntilTheWeighingIsStoredOrTheCycleEnds)
{
    // The claim serves as a probe: take() answers Taken only when nobody else holds the bridge.
    // Each success has to be released before the next badge, or that cycle would wait for the
    // probe.
    BridgeClaim touch("touchdisplay 1");
    play("set ad_bdprod=.T.; on 30000; badge; terminal Produkt");
    EXPECT_NE(touch.take(1), BridgeAnswer::Taken);
    play("reset; back");
    EXPECT_EQ(touch.take(1), BridgeAnswer::Taken) << "a cycle that ends gives it back";
    touch.release();

    play("badge; terminal Produkt; type 10; go; ahead; is weeg2=1");
    EXPECT_NE(touch.take(1), BridgeAnswer::Taken) << "the weighed truck still stands there";
    play("off");
    EXPECT_EQ(touch.take(1), BridgeAnswer::Taken);
    touch.release();

    play("on 30000; badge 3; terminal Produkt");
    site.stop();
    EXPECT_EQ(touch.take(1), BridgeAnswer::Taken) << "a cycle whose station closes gives it back";
}

TEST_F(CycleTest, TheOperatorWhoTakesTheBridgeEndsTheCycleWithAMessage)
{
    play("set ad_bdprod=.T.; on 25000; badge; terminal Produkt");
    BridgeClaim screen("weegscherm");
    // Unlike take(), takeOver() gets the bridge although a cycle holds it; that cycle has to end
    // without storing a row.
    ASSERT_EQ(screen.takeOver(1), BridgeAnswer::Taken);
    play("back; terminal Brug overgenomen; is weeg2=0");
    EXPECT_TRUE(user.notices.contains("Weegbrug 1 overgenomen door weegscherm: Cyclus [Weegbrug 1] is gestopt"));
    screen.release();
}

/// A touch display at lane 1's bridge, started on its panel: the card 999999 gives its defaults.
struct TwoLanesTest : CycleTest {
    TwoLanesTest()
    {
        // The display and its start card are in place before a test's first step starts the site.
        // The plate on the card turns up later in the row that the display stores.
        site.addTouchDisplay(1);
        Badges card;
        card.bd_code = card.bd_badgenr = TouchDisplays::displayStartBadge;
        card.bd_toestand = Toestand::Continuous;
        card.bd_soort = Soort::Afvoer;
        card.bd_nrplaat = "1-HZP-305";
        insert(card);
    }

    void onScreen(int screen, int button)
    {
        // A press counts for the screen that is up, so the right one has to be waited for;
        // pressing too early would answer the screen before.
        until("screen " + QString::number(screen), [&] { return panel().screen() == screen; });
        panel().press(button);
    }

    sim::TouchPanel& panel() { return site.touchPanel(1); }
    const Touchscreen map = sim::TouchPanel::standardMap();
};

/// Badge 2 at reader 1 while a touch cycle waits at the same bridge: one truck, one weighing.
TEST_F(TwoLanesTest, ABadgeWaitsForTheTouchDisplaysTruck)
{
    play("on 10010");
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    until("the plate", [&] { return panel().screen() == map.ts_scnrplaat; });
    play("badge 2; terminal Wacht: brug bezet; wait 20; is weeg2=0");

    panel().press(map.ts_clnrplaat);
    onScreen(map.ts_scprodip, map.ts_clprod);
    onScreen(map.ts_sctrsp, map.ts_cltrsp);
    onScreen(map.ts_scklt, map.ts_clkltlst);
    onScreen(map.ts_scbst, map.ts_clbstlst);
    until("the touch display's weighing", [&] { return Cursor<Weeg2>().count() == 1; });
    // That truck still stands there: the badge's driver is told to drive off first.
    play("back; terminal Verlaat de weegbrug; is weeg2=1 wg_nrplaat=1-HZP-305 wg_wg1a=10010");
    play("off; wait 20; is weeg2=1");
}

TEST_F(TwoLanesTest, ATouchDisplayThatIsOffLineLeavesTheBridgeToTheBadge)
{
    play("on 10010");
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    until("the plate", [&] { return panel().screen() == map.ts_scnrplaat; });
    // The display falls silent with its cycle half done and the bridge claimed. Once it counts as
    // off-line the claim has to be gone, or badge 2 would wait for a driver who cannot answer.
    panel().faults.silent = true;
    until("the display off-line", [&] { return gse.touch[1].OffLine; });
    play("badge 2; ahead; is weeg2=1 wg_badge=000002 wg_wg1a=10010");
}

TEST_F(TwoLanesTest, TheTouchDisplayWaitsForTheBadgesTruck)
{
    play("set ad_bdprod=.T.; on 10010; badge 2; terminal Produkt");
    panel().press(map.ts_clstartman);
    until("the message", [&] { return panel().screen() == map.ts_scmeld; });
    EXPECT_EQ(QStringList({panel().text(map.ts_admeld1), panel().text(map.ts_admeld2)}),
              QStringList({"Wacht: brug bezet", "Even geduld"}));
    EXPECT_EQ(site.touchStation(1).statusText(), "Wacht: bezet door Cyclus [Weegbrug 1]");

    // The badge's truck still stands there: the display's driver is told to drive off first, and his cycle ends.
    play("type 10; go; ahead; is weeg2=1 wg_badge=000002 wg_wg1a=10010");
    until("the message", [&] { return panel().text(map.ts_admeld1) == "Verlaat de weegbrug"; });
    until("the end", [] { return !gse.touch[1].tsCyclussen.running; });
    // A new truck of 12000 stands on the bridge for 20 seconds; the display's cycle that ended
    // must not weigh it. The cycle started next does, as the second row.
    play("off; on 12000; wait 20; is weeg2=1");

    // A badge after the touch display's weighing is told so as well.
    panel().press(map.ts_clstartman);
    onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
    onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
    onScreen(map.ts_scprodip, map.ts_clprod);
    onScreen(map.ts_sctrsp, map.ts_cltrsp);
    onScreen(map.ts_scklt, map.ts_clkltlst);
    onScreen(map.ts_scbst, map.ts_clbstlst);
    until("the touch display's weighing", [&] { return Cursor<Weeg2>().count() == 2; });
    play("badge 2; back; terminal Verlaat de weegbrug; is weeg2=2");
}

TEST_F(CycleTest, ThirdWrongPasswordBlocksTheBadge)
{
    play("set ad_bdpaswoord=.T. bd_paswoord=" + hashPassword("42"));
    // One wrong try and then 0042 is accepted, against the hash of 42, so leading zeros do not
    // matter. Status V then closes that weighing and the badge begins a new one, where the third
    // wrong try blocks it. The wrong try of the first cycle does not count any more, or the second
    // would already block.
    play("on 30000; badge; type 1; terminal Paswoord verkeerd; type 0042; ahead; is weeg2=1; set wg_status=V;"
         "badge; type 1; type 2; type 3; back; terminal Badge geblokkeerd; is bd_toestand=1");
}

TEST_F(CycleTest, SiteAddsItsOwnInputs)
{
    replaceFile(appl.path("inputskeybadge.ini"),
                "/\r\n\\01\\.T.\r\n\\04\\'Badge Input.CMR'\r\n\\09\\'soort = 1 and bd_taal = \"N\"'\r\n\\13\\'LOT'\r\n"
                "\\14\\'wg_batch'\r\n\\15\\1\r\n\\14\\'wg_nothing'\r\n");
    // For 11 the comparison is false, so `or` gives the error text and the driver is asked again.
    // For 12 `and` gives the identification, and the input ends up in wg_batch.
    replaceFile(appl.path("inputskeybadge.lua"), "return typed == '12' and identification or '@Error.Silo bezet'");
    play("on 30000; badge; type 11; terminal Silo bezet; type 12; ahead; is wg_batch=12");
    EXPECT_THAT(user.notices, Contains("inputskeybadge.ini : lijn ongeldig : 7"));
    EXPECT_EQ(user.notices.filter("expression error").size(), 1);
}

TEST_F(CycleTest, SiteCheckThatHangsIsEndedAsATerminalTimeOut)
{
    replaceFile(appl.path("inputskeybadge.ini"), "/\r\n\\01\\.T.\r\n\\04\\'Badge Input.CMR'\r\n\\13\\'LOT'\r\n");
    // One library call, which no step count reaches.
    replaceFile(appl.path("inputskeybadge.lua"), "return string.rep('a', 20000):find('.-.-.-b')");
    // The text holds no `b`, so the three lazy repeats go through every way to divide 20000
    // letters within one find(). The cycle has to end by time instead, as if the driver had not
    // answered.
    play("on 30000; badge; type 11; terminal Tijd verstreken; is weeg2=0");
    EXPECT_THAT(siteScriptNotice(1).toStdString(), HasSubstr("inputskeybadge.lua: het script loopt te lang"));
    EXPECT_EQ(gse.Messages.back().text, siteScriptNotice(1));
}

TEST_F(CycleTest, UnknownPlateIsLookedUpOutside)
{
    sysvar.autocyclus_badge_sql_connection = "DRIVER=SQLite3;Database=" + dossier.homePath("outside.db");
    // The query needs no table: it gives one row when the plate is NEW1 and none otherwise. `new2`
    // is therefore refused and the count stays 4, while `new1`, matched in capitals, brings
    // customer 000001 and soort 2 for a fifth card.
    sysvar.autocyclus_badge_sql_commando_N[1] = "select '000001' as bd_klt, 2 as bd_soort where ?pId = 'NEW1'";
    play("set ad_alfainput=.T. ad_bevkl=.T. autocyclus_badge_aanmaken=.T.;"
         "button; on 12000; key new2; display Ongeldige badge!; is badges=4; key new1; ahead;"
         "is badges=5 wg_nrplaat=NEW1 wg_klnam=Maes wg_soort=2");
}

TEST_F(CycleTest, KioskAddsItsChoicesAndSeesTheEnd)
{
    cycleServices.UpdateRecord = [](Weeg& wg) { wg.wg_soort = 2, wg.wg_prod = "20"; };
    play("set autocyclus_waitok=.T.; on 12000");
    gse.cyclus(1, {.device = CycleDevice::TS, .badge = "000001"});
    play("back; is wg_soort=2 wg_prnam=Zand bd_waitok=.T."); // Without a direction, barrier 1 is the way on.
    EXPECT_FALSE(gse.BadgeTouchScreen);
}

TEST_F(CycleTest, CoilsFollowTheBridgeAndTheCycle)
{
    const auto coils = [&] {
        clock.advance(2s);
        // One character for each coil, from 40 on the left to 43 on the right: "1010" means that
        // 40 and 42 are on, "1101" that only 42 is off.
        QString states;
        for (int coil = 40; coil <= 43; ++coil)
            states += site.indicator(1).coil(coil) ? u'1' : u'0';
        return states;
    };
    play("set ad_owbvrij=40 ad_cautostatus1=41 ad_oshowdisplay=42 ad_oshowdisplay2=43 ad_m3=.T. bp_output_weging1=2; "
         "on 30000");
    EXPECT_EQ(coils(), "1000");
    play("badge");
    EXPECT_EQ(coils(), "1010");
    play("key 1; ahead");
    EXPECT_TRUE(site.terminal(1).output(2));
    EXPECT_EQ(coils(), "1101");
    play("off");
    EXPECT_EQ(coils(), "0001");
}

struct SiloCycleTest : CycleTest {
    SiloCycleTest()
    {
        // Nothing but settings, so the site stays stopped and each test can add its own before it
        // starts.
        play("set bd_soort=2 ad_bdsilo=.T. ad_bdhoev=.T. autocyclus_silomaxgevraagd=20000 autocyclus_silomaxverschil=2 "
             "ad_admorsenhovesilo=1 ad_admorsenhovegevraagd=40020 ad_owaitok=44");
    }
};

TEST_F(SiloCycleTest, LoaderGetsItsOrderOnceSavedAndReleasesTheBadge)
{
    play("set ad_m3=.T.; on 12000; badge; type 6; type 30000; terminal Ongeldig aantal; type 10000; go; state 399;"
         "reset; back; is bd_waitok=.F.");
    EXPECT_TRUE(appl.morsenhove_badge_list.isEmpty());

    play("badge; type 6; type 10000; go; key 1; ahead; is bd_waitok=.T. wg_prod=20 wg_silonam=Noord");
    // 2710 is hexadecimal for the 10000 asked for, which may stand in the registers now that the
    // weighing is stored.
    EXPECT_EQ(site.indicator(1).registers(40020, 2).toHex(), "27100002");
    site.indicator(1).setCoil(44, true);
    // The truck leaves with 22300 - 12000 = 10300, which is 300 more than asked and past the
    // permitted difference, so wg_error is set. The stock falls by the full 10300 all the same,
    // from 50000 to 39700.
    play("off; is bd_waitok=.F.; weigh 22300; is wg_error=.T. sl_voorr=39700;"
         "on 12000; badge; type 6; type 1; go; back; terminal Silo bezet");
}

TEST_F(SiloCycleTest, FillingIsBookedByItsOwnRecordWhoeverWeighsMeanwhile)
{
    play("set autocyclus_vulcyclus_1aanduider=.T.; on 12000; badge; type 6; type 10000; go; ahead; badge 2; state 311");
    // 2774 is hexadecimal for 10100, the net that is reported; coil 44 then says that the filling
    // is done. It has to be booked on badge 1's row, although the cycle that runs is badge 2's,
    // and 50000 - 10100 = 39900 stays in the silo.
    site.indicator(1).setRegisters(40004, QByteArray::fromHex("2774"));
    site.indicator(1).setCoil(44, true);
    play("wait 5; is wg_status=V wg_netto=10100 wg_error=.F. sl_voorr=39900 bd_waitok=.F.");
    EXPECT_EQ(Cursor(tableNamed("badgereg2")).lastRecord()->get("br_badge"), Value("000001"));
    // The test never switches the coil off, so the program has to have done it.
    EXPECT_FALSE(site.indicator(1).coil(44));
}

TEST_F(SiloCycleTest, FillingThatCannotBeStoredIsReportedWithItsWeight)
{
    // Taking 10100 off a stock of -999999999 fails, so nothing is booked: the row keeps status G
    // and the badge goes on waiting. The message has to carry the weight, as the row does not.
    play("set autocyclus_vulcyclus_1aanduider=.T. sl_voorr=-999999999; on 12000; badge; type 6; type 10000; go; ahead");
    site.indicator(1).setRegisters(40004, QByteArray::fromHex("2774"));
    site.indicator(1).setCoil(44, true);
    play("wait 5; is wg_status=G bd_waitok=.T.");
    EXPECT_THAT(std::exchange(failures, {}).join(u' ').toStdString(), HasSubstr("badge 000001 (10100 kg)"));
}

TEST_F(SiloCycleTest, DetectionApprovesOnceAndOnlyInTime)
{
    // Gives one pulse on the detection coil and reads the approval while it lasts. The approval
    // has to go out again with the detection, or the next call would read the old one.
    const auto approves = [&] {
        site.indicator(1).setCoil(45, true);
        clock.advance(3s);
        const bool isApproved = site.indicator(1).coil(46);
        site.indicator(1).setCoil(45, false);
        clock.advance(3s);
        EXPECT_FALSE(site.indicator(1).coil(46));
        return isApproved;
    };
    play("set sl_detectie_coil=45 sl_toelating_coil=46; on 12000; badge; type 6; type 1; go; ahead; is bd_waitok=.T.;"
         "set wg_wg1adat=2026-03-09 wg_wg1auur=23:58:00");
    // The weighing was at 23:58. At 00:04 six minutes have gone by, which is too late; at 00:02 it
    // is four, across midnight, and that is approved. The refusal comes first and must not use up
    // the badge's wait; the approval does, so the third try fails.
    clock.setNow(DateTime(Date(2026, 3, 10), 0, 4));
    EXPECT_FALSE(approves());
    clock.setNow(DateTime(Date(2026, 3, 10), 0, 2));
    EXPECT_TRUE(approves());
    EXPECT_FALSE(approves());
    play("is bd_waitok=.F.");
}

struct LoaderQueueCase {
    IndicatorProtocol protocol;
    const char* empty;
    const char* gone;
};

struct LoaderQueueTest : CycleTest, testing::WithParamInterface<LoaderQueueCase> {
    LoaderQueueTest() : CycleTest(Engine::Embedded, GetParam().protocol)
    {
        play("set bd_soort=2 ad_bdsilo=.T. ad_bdhoev=.T. autocyclus_silomaxgevraagd=20000 ad_admorsenhovesilo=1 "
             "ad_admorsenhovegevraagd=40020 ad_owaitok=44; off");
    }

    void loaderReports()
    {
        site.indicator(1).setCoil(44, true);
        play("wait 2");
        site.indicator(1).setCoil(44, false);
        play("wait 2");
    }
};

TEST_P(LoaderQueueTest, AReportWithoutABadgeOrForABadgeThatIsGoneIsShown)
{
    // This local recorder hides the fixture's `user`, so the notices compared are those from this
    // line on.
    ScriptedMessages user;
    loaderReports();
    EXPECT_EQ(user.notices, QStringList{GetParam().empty});

    user.forget();
    play("on 12000; badge; type 6; type 10000; go; ahead; is bd_waitok=.T.");
    Badges card = find(Badges::badgenr, "000001").value();
    // The card goes while its badge still waits for the loader. The report has to name the badge
    // and also take it off the list, where it would otherwise stay.
    remove(card);
    loaderReports();
    EXPECT_EQ(user.notices, QStringList{GetParam().gone});
    EXPECT_TRUE(appl.morsenhove_badge_list.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dialects, LoaderQueueTest,
                         testing::Values(LoaderQueueCase{IndicatorProtocol::Ascii, "Geen weging in wachtrij",
                                                         "#Error : badge niet gevonden : 000001"},
                                         LoaderQueueCase{IndicatorProtocol::Tcp, "#Error : Geen commandos in wacht",
                                                         "#Error : badge niet gevonden (2) : 000001"}));

/// The server goes away as a badge weighing commits or just after it, and comes back a while later.
struct CommitInDoubtCase {
    IndicatorProtocol protocol;
    ServerRelay::Cut cut;
};

struct CommitInDoubtTest : testing::WithParamInterface<CommitInDoubtCase>, CycleTest {
    CommitInDoubtTest() : CycleTest(Engine::Server, GetParam().protocol) {}

    // Declared in the order of need: the workstation connects through the relay's location and
    // `use` takes the workstation, so that the relay can cut the program off from its server.
    ServerRelay relay{dossier.database().location()};
    Database workstation{relay.location(), dossier.database().schema()};
    UseDatabase use{workstation};
};

TEST_P(CommitInDoubtTest, TheCycleWaitsForTheServerToSayWhetherItsWeighingIsStored)
{
    // Only a cut before the commit loses the weighing. After it the row is there, whether or not
    // the answer got through, and the cycle has to find that out.
    const bool isStored = GetParam().cut != ServerRelay::Cut::BeforeCommit;
    // The card's fixed tare completes a weighing in one passage: 21000 - 9000 = 12000, and for the
    // next truck 23000 - 12000 = 11000.
    play("set bd_vasttar=.T. bd_tick1=.T. bd_tick2=.T. prtbadge=GSE lybadge=GSE; on 21000");
    // Set once the site has started, just before the badge, so the cut falls on this weighing and
    // not on an earlier step.
    relay.cutAtCommit(GetParam().cut, "weeg2");
    play("badge; wait 12");
    ASSERT_TRUE(relay.isDown());
    // Nothing ends meanwhile, and the same badge starts no second weighing of the same load.
    const int starts = row.starts;
    // Presented directly, as the script's `badge` would wait for a start, and none may come.
    site.presentBadge(1, "000001");
    play("wait 2; unprinted NET");
    EXPECT_TRUE(row.running);
    EXPECT_EQ(row.starts, starts);
    EXPECT_FALSE(site.indicator(1).barrierIsOpen(1) || site.indicator(1).barrierIsOpen(2));

    relay.restore();
    if (isStored)
        play("ahead; terminal Weging OK; printed NET 9000; is weeg2=1 wg_status=V wg_netto=9000");
    else
        play("back; terminal Ga naar het bureau; unprinted NET; is weeg2=0");
    play("off; wait 40");
    EXPECT_EQ(Cursor<Tktspool>().where(col(&Tktspool::ts_status) == SpoolState::Due).count(), 0);

    // The next truck finds the lane as it always is.
    play("on 23000; badge; ahead; printed NET 11000; is weeg2=" + QString::number(isStored ? 2 : 1));
    // The operator learns of a weighing that was lost, and of nothing else than the server's absence.
    const QStringList told = std::exchange(failures, {});
    EXPECT_EQ(told.filter("is niet bewaard").size(), isStored ? 0 : 1) << qPrintable(told.join('\n'));
    // The filter keeps every allowed message, so the lists are equal only when there is no other.
    EXPECT_EQ(told.filter(QRegularExpression("^(Geen verbinding|Weging \\d+ is niet bewaard)")), told);
}

const char* nameOf(ServerRelay::Cut cut)
{
    switch (cut) {
    case ServerRelay::Cut::AfterCommit: return "Stored";
    case ServerRelay::Cut::AfterAnswer: return "StoredAndTold";
    default: return "NotStored";
    }
}

INSTANTIATE_TEST_SUITE_P(, CommitInDoubtTest,
                         testing::Values(CommitInDoubtCase{IndicatorProtocol::Ascii, ServerRelay::Cut::AfterCommit},
                                         CommitInDoubtCase{IndicatorProtocol::Ascii, ServerRelay::Cut::BeforeCommit},
                                         CommitInDoubtCase{IndicatorProtocol::Ascii, ServerRelay::Cut::AfterAnswer},
                                         CommitInDoubtCase{IndicatorProtocol::Tcp, ServerRelay::Cut::AfterCommit},
                                         CommitInDoubtCase{IndicatorProtocol::Tcp, ServerRelay::Cut::BeforeCommit},
                                         CommitInDoubtCase{IndicatorProtocol::Tcp, ServerRelay::Cut::AfterAnswer}),
                         [](const auto& test) {
                             return std::string(test.param.protocol == IndicatorProtocol::Tcp ? "Tcp" : "Serial") +
                                    nameOf(test.param.cut);
                         });

struct ErrorLine : testing::WithParamInterface<IndicatorProtocol>, CycleTest {
    ErrorLine() : CycleTest(Engine::Embedded, GetParam()) {}
};

/// Without a time-out for the error line, a refusal stays on it until the driver types a badge that is accepted: the
/// driver must not read it as the answer to his second try.
TEST_P(ErrorLine, StaysUntilTheKeypadIdentifiesTheDriver)
{
    play("button; on 30000; key 9; display Ongeldige badge!; wait 30");
    const sim::ModbusIndicator& indicator = site.indicator(1);
    EXPECT_EQ(indicator.displayLine(4), "Ongeldige badge!");
    play("key 1; display TRUCK1");
    EXPECT_EQ(indicator.displayLine(4), "");
}

INSTANTIATE_TEST_SUITE_P(Dialects, ErrorLine, testing::Values(IndicatorProtocol::Ascii, IndicatorProtocol::Tcp),
                         [](const auto& info) { return info.param == IndicatorProtocol::Tcp ? "Tcp" : "Serial"; });

struct TcpCycleTest : CycleTest {
    TcpCycleTest() : CycleTest(Engine::Embedded, IndicatorProtocol::Tcp) {}
};

TEST_F(TcpCycleTest, DebugModeAlsoShowsTheKeypadAndTheErrorLine)
{
    ScriptedMessages user;
    appl.debug = true;
    play("button; on 30000; state 11; wait 1");
    appl.debug = false;
    ASSERT_FALSE(user.notices.isEmpty());
    EXPECT_EQ(user.notices.back().split(u'\n').first(7),
              (QStringList{"Weegbrug vrij : NO", "Cyclus : 11", "Waiting for badge : YES", "Waiting for coils : NO",
                           "Waiting for Ok/C  : NO", "Badge  : ", "Badge Readstatus : 5"}));
    // The prompt on line 3 waits to be erased, like an error.
    EXPECT_THAT(user.notices.back().toStdString(), HasSubstr("Error remove timer : YES"));
}

TEST_F(TcpCycleTest, ResetEndsItWithoutALightABarrierOrAWord)
{
    // The starter's wiring: barriers on coils 17 and 18, lights on 19 to 22.
    const auto opened = [&] {
        QByteArrayList on;
        // Picks the frames that switch on one of these coils. The four characters after WB are the
        // coil in hexadecimal, so WB001100010001 counts as coil 17.
        for (const QByteArray& frame : site.framesTo(1)) {
            const int coil = frame.mid(2, 4).toInt(nullptr, 16);
            if (frame.startsWith("WB") && frame.mid(6, 8) == "00010001" && coil >= 17 && coil <= 22)
                on.append(frame.trimmed());
        }
        return on;
    };
    play("set ad_produkt=.T. ad_oorsprong=.T. ad_bevkl=.T.; on 30000");
    const QStringList answers{"wait 0", "key 10", "ok", "key 3", "ok"};
    // The loop stops one short of the full list, as the last answer lets the cycle go on to the
    // weight. That case follows on its own, with an overload to hold it there.
    for (int given = 1; given < answers.size(); ++given) {
        SCOPED_TRACE(given);
        play("badge; " + answers.first(given).join(u';') + "; wait 4");
        // Only what is sent after the reset counts, so the frames and the message of the cycle
        // before it are thrown away.
        site.framesTo(1).clear();
        appl.lblautomessage.clear();
        play("reset; shut");
        EXPECT_THAT(opened(), testing::IsEmpty());
        EXPECT_EQ(appl.lblautomessage, "");
        EXPECT_THAT(site.terminal(1).displayLine(1).toStdString(), testing::Not(HasSubstr("afgebroken")));
    }
    // While it waits for a weight that the overload holds back.
    site.scale(1).capacity = 20000;
    // A truck of 30000 on a scale that now goes to 20000 gives no weight, so state 5 lasts until
    // the reset. The capacity goes back up before the next badge.
    play("badge; " + answers.join(u';') + "; state 5; wait 2");
    site.framesTo(1).clear();
    play("reset; shut");
    EXPECT_THAT(opened(), testing::IsEmpty());
    site.scale(1).capacity = 60000;
    // And the next truck is weighed as usual.
    play("is weeg2=0; badge; " + answers.join(u';') + "; ahead; is weeg2=1");
}

TEST(CycleTexts, FitTheDisplayInFourLanguages)
{
    // Only the block up to the first blank line is for the drivers; its heading line is skipped,
    // and so is the first column of each line. What is left has to be four texts of 1 to 20
    // characters.
    const QString forDrivers = readTextFile(shippedData("translations/cycle.tsv")).section("\n\n", 0, 0);
    for (const QString& line : forDrivers.split(u'\n').mid(1)) {
        const QStringList texts = line.split(u'\t').mid(1);
        EXPECT_EQ(texts.size(), 4) << qPrintable(line);
        for (const QString& text : texts)
            EXPECT_TRUE(!text.isEmpty() && text.size() <= 20) << qPrintable(line);
    }
}

struct OffLineBridge : testing::WithParamInterface<IndicatorProtocol>, CycleTest {
    OffLineBridge() : CycleTest(Engine::Embedded, GetParam()) {}
};

/// A cycle would rest until the indicator answered again, and then weigh whoever stood on the bridge by then.
TEST_P(OffLineBridge, TurnsTheBadgeAwayAndTellsTheDriverWhyInHisLanguage)
{
    play("set resetcomm=0; on 30000");
    site.faults(1).silent = true;
    until("the bridge off-line", [] { return gse[1].OffLine; });
    for (const auto& [language, reason] : {std::pair{"N", "Weegbrug off-line"}, {"F", "Bascule hors ligne"}}) {
        SCOPED_TRACE(language);
        play(QString("set bd_taal=") + language);
        // Not the script's `badge`, which waits for a cycle to start: off-line the badge has to be
        // turned away without one.
        site.presentBadge(1, "000001");
        play(QString("terminal ") + reason + "; wait 5");
        EXPECT_FALSE(row.running);
        // The refusal is registered too, with its reason in the card's language; two rounds make
        // two rows in badgereg2.
        EXPECT_EQ(Cursor(tableNamed("badgereg2")).lastRecord()->get("br_geweigerd"), Value(reason));
    }
    play("is weeg2=0 badgereg2=2");

    site.faults(1).silent = false;
    gse[1].putBackOnLine();
    until("the bridge on-line", [] { return !gse[1].isOffLine(); });
    play("badge; ahead; is weeg2=1 wg_wg1a=30000");
}

INSTANTIATE_TEST_SUITE_P(Dialects, OffLineBridge, testing::Values(IndicatorProtocol::Ascii, IndicatorProtocol::Tcp),
                         [](const auto& info) { return info.param == IndicatorProtocol::Tcp ? "Tcp" : "Serial"; });

} // namespace
} // namespace quendral

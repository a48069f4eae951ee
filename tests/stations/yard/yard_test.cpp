/*
 * Plays whole truck cycles on a simulated yard of badge terminals, a weighbridge, barriers and a
 * gate, and checks displays, lights, cycle states and stored rows. A test sets contacts, weights
 * and badges through the site, lets the simulated clock run so that the yard can react, and then
 * reads the result from the yard, the terminals and the database. The order of these steps
 * matters, as a cycle moves on from one state to the next by the input that state waits for.
 * Further fixtures put a touch display on the same bridge or work the yard through the operator's
 * window.
 */
#include "devices/hubs/bridge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "platform/base/background.h"
#include "schema/badgereg2.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/stock.h"
#include "schema/tijdzone.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "sim/devices/touch_panel.h"
#include "stations/badges/badge_card.h"
#include "stations/touch/touch_station.h"
#include "stations/yard/site_yard.h"
#include "support/stations/site_test.h"

namespace quendral {
namespace {

using Verdict = sim::BadgeTerminal::Verdict;
using In = SiteYard::In;
using Out = SiteYard::Out;

// The default roles: 1 entrance and gate output, 2 bridge IN side, position inputs and barrier 2, 3 load post,
// 4 bridge OUT side, IN-side input and barrier 1, 5 exit, gate inputs and IN light, 6 OUT light.
constexpr int entrance = 1, bridgeIn = 2, loadPost = 3, bridgeOut = 4, gate = 5, outLight = 6;

/// A yard with a bridge on indicator 1, its six terminals on the badge line, and a weighing card in state 2.
struct YardTest : SiteTest {
    // Prepares the site and its rows without starting it, so that a test can still add cards
    // before it calls start().
    YardTest()
    {
        appl.progname = "DRAVO";
        site.addLane(1);
        for (int n = 1; n <= SiteYard::Readers; ++n)
            site.addReader(n).ParRec = Badgepar();
        // The zone DAG spans all seven days from midnight to 23:59:59, so no test depends on the
        // hour of the clock. For day 1 the loop fills tz_van1 and tz_tot1. The card joins the zone
        // through bd_groep; a group without such a row is refused at the entrance as outside the
        // hours.
        Tijdzone always;
        always.tz_code = "DAG";
        for (int day = 1; day <= 7; ++day) {
            always.set(QString("tz_van%1").arg(day), "00:00:00");
            always.set(QString("tz_tot%1").arg(day), "23:59:59");
        }
        insert(always);
        card.bd_toestand = Toestand::Once;
        card.bd_soort = Soort::Aanvoer;
        card.bd_nrplaat = "1-KDR-482";
        card.bd_klt = "000001";
        card.bd_groep = "DAG";
        card.bd_pin = hashPin("1234");
        // All three ADR dates lie 100 days ahead; a single empty one, as in the refusal cases
        // below, is enough to turn the truck away.
        card.bd_adrkam = card.bd_adrschouw = card.bd_adrchauf = today() + 100;
        createBadge(card);
        // OffSite is the step from which the entrance lets this card in. With FirstDue the same
        // card is refused with "Toestand badge fout".
        card.bd_weging = BadgeStep::OffSite;
        update(card);
    }

    void start()
    {
        site.start();
        input(gate, 1, true); // closed
        // Readiness is compared by order: a link state of Idle or above counts as on line, and one
        // terminal below it keeps the wait going. Badges are presented only after this wait.
        site.waitUntil("the yard on line", [this] {
            for (int t = 1; t <= SiteYard::Readers; ++t) {
                if (yard().terminals[t].BadgeStatus < SiteYard::Link::Idle)
                    return false;
            }
            return true;
        });
        clock.advance(2s);
    }

    SiteYard& yard() { return site.yard(); }
    sim::BadgeTerminal& terminal(int t) { return site.terminal(t); }
    // Runs the clock after the change, so that contacts set one after the other reach the yard as
    // separate steps.
    void input(int t, int n, bool on)
    {
        terminal(t).setInput(n, on);
        clock.advance(2s);
    }
    // Returns the verdict two seconds after the badge. None means that the terminal has not judged
    // yet, as at the entrance while it asks for the PIN. The default number 1 is that of the
    // fixture's own card, the first one created.
    Verdict present(int t, const QString& number = "1")
    {
        site.presentBadge(t, number);
        clock.advance(2s);
        return terminal(t).verdict();
    }
    // Waits for the verdict on the PIN. The comma expression finishes background work before each
    // look at the terminal, since the answer may depend on it. The verdict must still be None on
    // entry, as present() leaves it when a PIN is asked; otherwise the wait would end at once on
    // the older verdict.
    void typePin(const QString& pin)
    {
        site.keyInAtReader(entrance, pin);
        clock.advanceUntil([this] { return finishBackgroundWork(), terminal(entrance).verdict() != Verdict::None; },
                           10s);
        clock.advance(2s);
    }
    // Gives the logged passages in the order of the datum index, each as badge code and direction:
    // "000001 I" for going in, "000001 U" for going out.
    QStringList passages() const
    {
        QStringList logged;
        for (const Badgereg2& row : Cursor(Badgereg2::datum).all())
            logged << row.br_badge + ' ' + row.br_richting;
        return logged;
    }
    // Reads the step from the database, because the yard writes the stored row and not the
    // fixture's copy. The reread also refreshes the shared card, so changes to it that are not yet
    // saved should not be pending here.
    int progress()
    {
        reread(card);
        return card.bd_weging;
    }
    /// The gate as the simulator moves it: open, closing, closed.
    void gateMoves()
    {
        // Input 1 drops before input 2 rises, and input 1 is back before input 2 drops, so both
        // are on for a moment. The sequence ends with input 1 on and input 2 off, as start() left
        // them, and can therefore be played again for the next passage.
        input(gate, 1, false);
        input(gate, 2, true);
        input(gate, 1, true);
        input(gate, 2, false);
    }

    /// Badge and PIN at the entrance, through the gate, and up to barrier 1, which opens.
    void toBarrier1()
    {
        present(entrance);
        typePin("1234");
        gateMoves();
        input(bridgeOut, 1, true);
    }

    // The fixture's copy of the card's row. Once the yard has run, a test rereads it before
    // changing and updating it, so as not to write back an outdated step.
    Badges card;
};

// One full round: the card goes from OffSite to FirstDue, SecondDue and back to OffSite, while the
// bridge weighs 24000 kg in and 10000 kg out.
TEST_F(YardTest, ATruckComesInWithItsPinWeighsTwiceAndLeavesThroughTheGate)
{
    start();
    EXPECT_EQ(present(entrance), Verdict::None) << "the PIN first";
    EXPECT_EQ(terminal(entrance).displayLine(2), "PIN CODE");
    // The leading zero makes no difference: 01234 matches the stored PIN 1234.
    typePin("01234");
    EXPECT_EQ(terminal(entrance).verdict(), Verdict::Accepted);
    EXPECT_EQ(yard().InCyclus, In::GateOpen);
    EXPECT_TRUE(terminal(entrance).output(3)) << "the gate opens";
    EXPECT_TRUE(terminal(gate).output(1) && !terminal(gate).output(2)) << "IN light green";
    EXPECT_TRUE(terminal(outLight).output(2)) << "OUT light red";
    EXPECT_EQ(passages(), QStringList{"000001 I"});

    // The gate has to run through its whole movement first. It takes InCyclus from GateOpen to
    // AwaitTruck, the state in which the contact at barrier 1 counts as the arrival of the truck.
    gateMoves();
    EXPECT_EQ(yard().InCyclus, In::AwaitTruck);
    EXPECT_EQ(progress(), BadgeStep::FirstDue);
    input(bridgeOut, 1, true); // at barrier 1
    EXPECT_EQ(yard().InCyclus, In::AwaitBadge);
    EXPECT_TRUE(terminal(bridgeOut).output(1)) << "barrier 1 opens";

    // Weight alone is not enough for a weighing. The position input is still off here, so the
    // badge is refused, and the same badge works once that input is on.
    site.standOn(1, 24000);
    EXPECT_EQ(present(bridgeIn), Verdict::Refused) << "not yet in position";
    input(bridgeIn, 1, true);
    present(bridgeIn);
    site.waitUntil("the first weighing", [this] { return progress() == BadgeStep::SecondDue; });
    clock.advance(2s);
    EXPECT_EQ(terminal(bridgeIn).displayLine(2), "Weging bewaard");
    EXPECT_EQ(yard().InCyclus, In::AwaitLeaving);
    // The truck rolls off in its natural order, contacts first and then the weight. The IN cycle
    // ends after the bridge has become empty.
    input(bridgeIn, 1, false);
    input(bridgeOut, 1, false);
    site.driveOff(1);
    site.waitUntil("the end of IN", [this] { return yard().InCyclus == In::None; });
    // The load post is used between the two weighings. The card is of Soort::Aanvoer, so the post
    // offers unloading.
    EXPECT_EQ(present(loadPost), Verdict::Accepted);
    clock.advance(1s);
    EXPECT_EQ(terminal(loadPost).displayLine(2), "U kan lossen");
    EXPECT_TRUE(terminal(loadPost).output(2)) << "unloading only";
    EXPECT_FALSE(Cursor(Weeg::code).firstRecord()->wg_stladuur.isEmpty());

    // On the way out the sides are swapped: the truck arrives at barrier 2 and the driver uses the
    // terminal on the OUT side. OUT stays in AwaitDriveOn until there is weight on the bridge and
    // the truck has cleared the contact at the barrier.
    input(bridgeIn, 2, true); // back at barrier 2, from the yard
    EXPECT_EQ(yard().OutCyclus, Out::AwaitDriveOn);
    site.standOn(1, 10000);
    input(bridgeIn, 2, false);
    site.waitUntil("OUT waiting for the badge", [this] { return yard().OutCyclus == Out::AwaitBadge; });
    input(bridgeIn, 1, true);
    present(bridgeOut);
    site.waitUntil("the second weighing", [this] { return yard().OutCyclus == Out::AwaitGateBadge; });
    clock.advance(2s);
    EXPECT_EQ(terminal(bridgeOut).displayLine(2), "NET 14000 kg");
    const Weeg wg = Cursor(Weeg::code).firstRecord().value();
    // The heavier weighing is the gross and the lighter one the tare: 24000 - 10000 = 14000 net.
    EXPECT_EQ(std::tuple(wg.wg_status, wg.wg_bruto, wg.wg_tarra, wg.wg_netto),
              std::tuple(QString(WeegStatus::Complete), Decimal(24000), Decimal(10000), Decimal(14000)));
    // The delivered 14000 counts as unloaded on the day itself. The opening stock st_voorr stays
    // 0, because a day's movement shows there only from a later day on.
    const Stock day = Cursor(Stock::datum).firstRecord().value();
    EXPECT_EQ(std::tuple(day.st_voorr, day.st_lossen, day.st_laden),
              std::tuple(Decimal(0), Decimal(14000), Decimal(0)));

    site.driveOff(1);
    // The gate accepts this card because it was the last one weighed out. The card is back at
    // OffSite after the gate has closed again.
    EXPECT_EQ(present(gate), Verdict::Accepted);
    EXPECT_EQ(yard().OutCyclus, Out::AwaitGateClosed);
    gateMoves();
    EXPECT_EQ(yard().OutCyclus, Out::None);
    EXPECT_EQ(progress(), BadgeStep::OffSite);
    EXPECT_EQ(passages(), (QStringList{"000001 I", "000001 U"}));
}

/// The weight of the truck does not settle when it drives off; the bridge reads -20 to +20 kg, never stable, until a
/// heavier truck drives on and stands still.
TEST_F(YardTest, ATruckThatLeavesOnARestlessWeightEndsItsCycleAndTheNextIsNotWeighedAsIt)
{
    start();
    toBarrier1();
    site.standOn(1, 24000);
    input(bridgeIn, 1, true);
    // Made restless before the badge is presented, so that the yard finds no stable weight and the
    // cycle stays in AwaitWeight.
    site.scale(1).restless = true;
    clock.advance(1s);
    present(bridgeIn);
    EXPECT_EQ(yard().InCyclus, In::AwaitWeight);
    clock.advance(5s);
    // The load becomes 0 while the reading keeps swinging around it. The cycle therefore has to
    // recognise the empty bridge without a stable reading.
    site.driveOn(1, 0);
    site.waitUntil("the end of IN", [this] { return yard().InCyclus == In::None; });
    clock.advance(1s);
    EXPECT_EQ(terminal(bridgeIn).displayLine(2), "Weegbrug is leeg");
    EXPECT_TRUE(terminal(bridgeOut).output(2)) << "barrier 1 closes again";
    EXPECT_FALSE(terminal(gate).output(1) || terminal(gate).output(2)) << "IN light neutral";
    EXPECT_TRUE(terminal(outLight).output(1)) << "OUT light green";

    // A steady 30000 kg would answer any weight request still open and be booked on the card of
    // the truck that left. No weighing row, an unchanged step and an empty request show that
    // nothing was left behind.
    site.scale(1).restless = false;
    site.standOn(1, 30000);
    clock.advance(30s);
    EXPECT_FALSE(Cursor(Weeg::code).firstRecord());
    EXPECT_EQ(progress(), BadgeStep::FirstDue);
    EXPECT_EQ(gse[1].Requests.code, IndicatorRequest::None) << "its question was withdrawn";
}

/// The operator takes the bridge at his weighing screen while the yard reads its truck's weight.
TEST_F(YardTest, TheOperatorWhoTakesTheBridgeEndsTheCycleWithAMessage)
{
    start();
    toBarrier1();
    site.standOn(1, 24000);
    input(bridgeIn, 1, true);
    // The restless scale keeps the yard waiting for a weight, so the takeover comes in the middle
    // of its weighing.
    site.scale(1).restless = true;
    clock.advance(1s);
    present(bridgeIn);
    // The name given to the claim is the one the operator's notice repeats.
    BridgeClaim screen("weegscherm");
    // takeOver() is used because the yard holds the bridge at this moment; the window test below
    // uses take() on a free one.
    ASSERT_EQ(screen.takeOver(1), BridgeAnswer::Taken);
    clock.advance(1s);
    EXPECT_EQ(yard().InCyclus, In::None);
    EXPECT_EQ(terminal(bridgeIn).displayLine(2), "Brug overgenomen");
    EXPECT_TRUE(user.notices.contains("Weegbrug 1 overgenomen door weegscherm: Badge communicatie is gestopt"));
    // The weight is stable from here on. A request that survived the takeover would now store a
    // weighing.
    site.scale(1).restless = false;
    clock.advance(10s);
    EXPECT_FALSE(Cursor(Weeg::code).firstRecord());
    screen.release();
}

/// Touch display 1 stands at the yard's bridge too, started on its panel: the card 999999 gives its defaults.
struct YardBesideTouchTest : YardTest {
    YardBesideTouchTest()
    {
        site.addTouchDisplay(1);
        Badges display;
        // Code and number are both the start badge of the displays, so the row is inserted as it
        // stands.
        display.bd_code = display.bd_badgenr = TouchDisplays::displayStartBadge;
        display.bd_toestand = Toestand::Continuous;
        display.bd_soort = Soort::Afvoer;
        display.bd_nrplaat = "1-HZP-305";
        insert(display);
    }

    sim::TouchPanel& panel() { return site.touchPanel(1); }
    // Presses the button only after the panel shows the expected screen, so that the press cannot
    // land on the screen before it.
    void onScreen(int screen, int button)
    {
        site.waitUntil("screen " + QString::number(screen), [&] { return panel().screen() == screen; });
        panel().press(button);
    }
    /// The panel's driver enters his first weighing; it is stored when he chooses the destination.
    void touchWeighs()
    {
        // Expects a truck on the bridge already. It stops at the destination screen without
        // choosing, so the panel's cycle goes on holding the bridge until the test presses
        // ts_clbstlst.
        panel().press(map.ts_clstartman);
        onScreen(map.ts_scweegkz, map.ts_clkeuzewg1);
        onScreen(map.ts_scnrplaat, map.ts_clnrplaat);
        onScreen(map.ts_scprodip, map.ts_clprod);
        onScreen(map.ts_sctrsp, map.ts_cltrsp);
        onScreen(map.ts_scklt, map.ts_clkltlst);
        site.waitUntil("the destination", [&] { return panel().screen() == map.ts_scbst; });
    }

    const Touchscreen map = sim::TouchPanel::standardMap();
};

/// The yard's truck comes to barrier 1 while the panel's driver weighs on the bridge: barrier 1 stays shut until that
/// truck has gone, and the yard's window says why.
TEST_F(YardBesideTouchTest, ATruckAtBarrier1WaitsForTheTouchDisplaysTruck)
{
    start();
    present(entrance);
    typePin("1234");
    gateMoves();
    site.standOn(1, 10010);
    touchWeighs();
    // The truck reports at barrier 1 while the panel holds the bridge, so the cycle stays in
    // AwaitTruck. The contact stays on, and that is what lets the barrier open later without a new
    // signal.
    input(bridgeOut, 1, true);
    EXPECT_EQ(yard().InCyclus, In::AwaitTruck);
    EXPECT_FALSE(terminal(bridgeOut).output(1)) << "barrier 1 stays shut";
    EXPECT_EQ(yard().stateText(), "Wacht: bezet door TouchDisplay [Touch 1]");

    // Choosing the destination stores the panel's weighing as a Weeg2 row, whereas the yard stores
    // its own as Weeg. This is how the two lanes are told apart here.
    panel().press(map.ts_clbstlst);
    site.waitUntil("the touch display's weighing", [&] { return Cursor<Weeg2>().count() == 1; });
    clock.advance(5s);
    EXPECT_EQ(yard().InCyclus, In::AwaitTruck) << "the weighed truck still stands there";
    EXPECT_FALSE(terminal(bridgeOut).output(1));

    site.driveOff(1);
    site.waitUntil("barrier 1 open", [&] { return terminal(bridgeOut).output(1); });
    EXPECT_EQ(yard().InCyclus, In::AwaitBadge);
    EXPECT_EQ(yard().stateText(), "IN : wacht op badge bij weegbrug");
    site.standOn(1, 24000);
    input(bridgeIn, 1, true);
    present(bridgeIn);
    site.waitUntil("the first weighing", [this] { return progress() == BadgeStep::SecondDue; });
    // The first weight is the yard truck's 24000 and not the 10010 of the panel's truck.
    EXPECT_EQ(Cursor(Weeg::code).firstRecord()->wg_wg1a, 24000);
}

/// The truck on the bridge is the panel's: the badge on the bridge's OUT side is refused while that cycle holds it,
/// and told to drive off once it has weighed; the yard's own truck on the bridge keeps the panel waiting.
TEST_F(YardBesideTouchTest, OneTruckIsWeighedByOneLane)
{
    start();
    reread(card);
    // With the card at SecondDue its badge fits the OUT side, without playing the IN cycle first.
    card.bd_weging = BadgeStep::SecondDue;
    update(card);
    site.standOn(1, 10010);
    // Weight on an idle bridge is enough to start OUT; no contact at barrier 2 was needed.
    site.waitUntil("OUT waiting for the badge", [this] { return yard().OutCyclus == Out::AwaitBadge; });
    touchWeighs();
    // The truck is in position, so the refusals that follow come from the other lane's hold on the
    // bridge and not from a missing contact.
    input(bridgeIn, 1, true);
    EXPECT_EQ(present(bridgeOut), Verdict::Refused);
    EXPECT_EQ(terminal(bridgeOut).displayLine(2), "Weegbrug bezet");
    panel().press(map.ts_clbstlst);
    site.waitUntil("the touch display's weighing", [&] { return Cursor<Weeg2>().count() == 1; });
    // The panel's weighing is done but its truck has not left. The badge is still refused, now
    // with the request to drive off, and the yard keeps waiting without storing a weighing.
    EXPECT_EQ(present(bridgeOut), Verdict::Refused);
    EXPECT_EQ(terminal(bridgeOut).displayLine(2), "Verlaat de weegbrug");
    EXPECT_EQ(yard().OutCyclus, Out::AwaitBadge);
    EXPECT_FALSE(Cursor(Weeg::code).firstRecord());

    site.driveOff(1);
    site.waitUntil("the end of OUT", [this] { return yard().OutCyclus == Out::None; });
    // Now the roles are reversed: the truck comes through barrier 2, so the yard holds the bridge
    // and the panel has to wait.
    input(bridgeIn, 2, true); // a truck at barrier 2, from the yard
    site.standOn(1, 12000);
    input(bridgeIn, 2, false);
    site.waitUntil("OUT waiting for the badge", [this] { return yard().OutCyclus == Out::AwaitBadge; });
    EXPECT_EQ(site.station(1).view.weegstatus, "Bezet door Badge communicatie") << "it let the truck on";
    // The earlier panel cycle must be over first, so that the press starts a new one.
    site.waitUntil("the panel's last cycle ended", [] { return !gse.touch[1].tsCyclussen.running; });
    panel().press(map.ts_clstartman);
    site.waitUntil("the panel's wait", [&] { return panel().text(map.ts_admeld1) == "Wacht: brug bezet"; });
    EXPECT_EQ(site.touchStation(1).statusText(), "Wacht: bezet door Badge communicatie");
}

TEST_F(YardTest, TheGateRefusesWithTheReason)
{
    Badges access;
    // A card of Toestand::Continuous gives access only. It has no plate or ADR dates and is not
    // weighed.
    access.bd_toestand = Toestand::Continuous;
    access.bd_groep = "DAG";
    access.bd_pin = hashPin("77");
    createBadge(access);
    access.bd_weging = BadgeStep::OffSite;
    update(access);
    start();

    EXPECT_EQ(present(entrance, "99"), Verdict::Refused);
    EXPECT_EQ(terminal(entrance).displayLine(2), "Badge niet gevonden");

    // The valid card is kept apart, so that each case starts from it and breaks a single field.
    const Badges good = card;
    const std::tuple<const char*, Value, QString> cases[] = {
        {"bd_toestand", Toestand::Free, "Geen toegang"},
        {"bd_weging", BadgeStep::FirstDue, "Toestand badge fout"},
        {"bd_adrchauf", Date(), "ADR vervallen"},
        {"bd_groep", "NACHT", "Buiten de uren"},
    };
    for (const auto& [field, value, text] : cases) {
        // The row is reread before the good values are copied over it, so that the fault of the
        // previous case does not carry over into the next.
        reread(card);
        card.copyFrom(good);
        card.set(field, value);
        update(card);
        // These refusals come on the badge itself, before a PIN is asked.
        EXPECT_EQ(present(entrance), Verdict::Refused) << field;
        EXPECT_EQ(terminal(entrance).displayLine(2), text) << field;
    }
    reread(card);
    card.copyFrom(good);
    update(card);

    present(entrance);
    typePin("4321");
    EXPECT_EQ(terminal(entrance).verdict(), Verdict::Refused);
    EXPECT_EQ(terminal(entrance).displayLine(2), "PIN fout");
    EXPECT_EQ(yard().InCyclus, In::None);
    EXPECT_EQ(present(gate), Verdict::Refused) << "only the last truck out may open the gate";
    EXPECT_EQ(terminal(gate).displayLine(2), "");

    // An access card passes while a cycle runs, and is let out again.
    yard().InCyclus = In::AwaitTruck;
    present(entrance, access.bd_badgenr);
    typePin("077");
    EXPECT_EQ(terminal(entrance).verdict(), Verdict::Accepted);
    // The gate closes between the two passages, as the card has to be fully in before it can be
    // let out. InCyclus, set by hand above, must come through both unchanged.
    gateMoves();
    EXPECT_EQ(present(gate, access.bd_badgenr), Verdict::Accepted);
    gateMoves();
    reread(access);
    EXPECT_EQ(access.bd_weging, BadgeStep::OffSite);
    EXPECT_EQ(passages(), (QStringList{access.bd_badgenr + " I", access.bd_badgenr + " U"}));
    EXPECT_EQ(yard().InCyclus, In::AwaitTruck);
}

TEST_F(YardTest, ASecondWeighingIsRefusedWhenOverloadedAndKeepsTheDaysStock)
{
    // Calls saveweighing() directly, without terminals or bridge; its last argument tells the
    // first weighing from the second.
    start();
    reread(card);
    card.bd_weging = BadgeStep::FirstDue;
    card.bd_maxnet = 20000;
    update(card);
    ASSERT_TRUE(yard().saveweighing("000001", 10000, 1));
    // 31000 - 10000 = 21000 net, above the card's maximum of 20000. The first weighing stays open
    // and no stock is booked, so the second can be tried again.
    EXPECT_FALSE(yard().saveweighing("000001", 31000, 2));
    EXPECT_EQ(badge.ErrMess, "Overladen");
    EXPECT_EQ(Cursor(Weeg::code).firstRecord()->wg_status, WeegStatus::Open);
    EXPECT_EQ(Cursor(Stock::datum).count(), 0);

    ASSERT_TRUE(yard().saveweighing("000001", 8000, 2)) << "lighter: the first is the gross";
    const Weeg wg = Cursor(Weeg::code).firstRecord().value();
    EXPECT_EQ(std::tuple(wg.wg_bruto, wg.wg_tarra, wg.wg_netto),
              std::tuple(Decimal(10000), Decimal(8000), Decimal(2000)));

    // Moves to the next day, so that the following weighings get a stock row of their own.
    clock.setNow(DateTime(today() + 1, 9));
    // The saved weighings have moved the card on, so it is reread before it is set back to a first
    // weighing, this time for loading.
    reread(card);
    card.bd_weging = BadgeStep::FirstDue;
    card.bd_soort = Soort::Afvoer;
    update(card);
    yard().saveweighing("000001", 9000, 1);
    yard().saveweighing("000001", 12000, 2);
    const std::vector<Stock> days = Cursor(Stock::datum).all();
    ASSERT_EQ(days.size(), 2u);
    // The second day opens with the 2000 unloaded on the first, and its own movement is 12000 -
    // 9000 = 3000 loaded.
    EXPECT_EQ(std::tuple(days[1].st_voorr, days[1].st_laden), std::tuple(Decimal(2000), Decimal(3000)));
}

// Builds the same lane and readers on the base for forms. There is no card or time zone here, so a
// test that presents a badge inserts them itself.
struct YardWindowTest : SiteFormTest {
    YardWindowTest()
    {
        appl.progname = "DRAVO";
        site.addLane(1);
        for (int n = 1; n <= SiteYard::Readers; ++n)
            site.addReader(n).ParRec = Badgepar();
    }
};

TEST_F(YardWindowTest, ShowsTheTerminalsAndLetsTheOperatorSimulateABadge)
{
    Badges card;
    card.bd_toestand = Toestand::Continuous;
    card.bd_pin = hashPin("1");
    card.bd_groep = "DAG";
    createBadge(card);
    card.bd_weging = BadgeStep::OffSite;
    update(card);
    Tijdzone always;
    always.tz_code = "DAG";
    for (int day = 1; day <= 7; ++day) {
        always.set(QString("tz_van%1").arg(day), "00:00:00");
        always.set(QString("tz_tot%1").arg(day), "23:59:59");
    }
    insert(always);
    site.start();
    clock.advance(5s);

    const FormDriver window = opened("commdravo");
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.text("state"), "Geen cyclus bezig");
    // The simulated badge takes the same path as a real one: terminal 1 goes on to ask for the
    // PIN.
    window.click("service").enter("Badgecode", "1").click("Badge IN");
    clock.advance(2s);
    EXPECT_EQ(site.terminal(1).displayLine(2), "PIN CODE");
    EXPECT_EQ(window.text("Entry"), "1") << "an access card is going in";
    // The operator can also set the state of the cycle by hand, and the state line follows it.
    window.choose("InCyclus", "IN : wacht op badge bij weegbrug");
    clock.advance(1s);
    EXPECT_EQ(window.text("state"), "IN : wacht op badge bij weegbrug");
    window.snapshot("commdravo-panel");
}

/// A truck at barrier 1 waits while another lane holds the bridge: the window says which, until the wait ends.
TEST_F(YardWindowTest, SaysWhoHoldsTheBridgeWhileATruckWaitsForIt)
{
    site.start();
    clock.advance(5s);
    const FormDriver window = opened("commdravo");
    // Setting the cycle from the service panel brings the yard to the wait for a truck without a
    // card, PIN or gate movement.
    window.click("service").choose("InCyclus", "IN : wacht op detectie vrachtwagen").click("service");
    clock.advance(1s);
    // The long name checks that the window shows the holder in full.
    BridgeClaim other("TouchDisplay [Paneel aan de noordkant van weegbrug 1]");
    ASSERT_EQ(other.take(1), BridgeAnswer::Taken);
    site.terminal(4).setInput(1, true); // at barrier 1
    clock.advance(3s);
    EXPECT_EQ(window.text("state"), "Wacht: bezet door TouchDisplay [Paneel aan de noordkant van weegbrug 1]");
    EXPECT_FALSE(site.terminal(4).output(1)) << "barrier 1 stays shut";

    // The contact at barrier 1 is still on, so releasing the bridge is enough: the cycle goes on
    // and the barrier opens without a new input.
    other.release();
    clock.advance(3s);
    EXPECT_EQ(window.text("state"), "IN : wacht op badge bij weegbrug");
    EXPECT_TRUE(site.terminal(4).output(1)) << "barrier 1 opens";
}

} // namespace
} // namespace quendral

/*
 * Runs polling stations against simulated indicators and checks what they show, which coils they
 * set and which requests they answer. A test changes the lane's settings first, then starts the
 * site, moves loads or breaks the connection, and advances the simulated clock so that the polls
 * take place. Requests are put on gse and answered by a later poll, so most checks need some clock
 * time in between. The streaming protocols and the calls made to the station cycle are tested at
 * the end.
 */
#include "stations/indicator/station_cycle.h"

#include "schema/silo.h"
#include "support/stations/site_test.h"

#include <QScopedValueRollback>

namespace quendral {
namespace {

using enum IndicatorProtocol;
using enum IndicatorRequest;
using testing::ElementsAre;

struct PollingTest : SiteTest {
    // The settings of lane 1, by reference: a change made before site.start() is what the station
    // starts with. The lane itself is added while the fixture is constructed.
    Aanduid& map = site.addLane(1).Regs;

    static const StationView& view(int lane = 1) { return TestSite::station(lane).view; }
    bool coil(int number) { return site.indicator(1).coil(number); }
};

TEST_F(PollingTest, ShowsWeightStabilityAndAFreeBridge)
{
    // Half a kilo per unit, needed to read 24000.5 without losing the fraction.
    map.ad_schaal = 0.5_d;
    site.start();
    // A slightly negative weight still counts as a free bridge.
    site.standOn(1, -200);
    EXPECT_EQ(view().weegstatus, "Weegbrug vrij");

    // Keeps the weight moving: the first character then reads U instead of kg, and the status line
    // no longer calls the bridge free.
    site.scale(1).restless = true;
    site.driveOn(1, 24000.5_d);
    clock.advance(5s);
    EXPECT_EQ(view().Stable, "U-");
    EXPECT_EQ(view().weegstatus, "");
    site.scale(1).restless = false;
    clock.advance(2s);
    EXPECT_EQ(gse[1].Weight, (WeightReading{24000.5_d, true}));
    EXPECT_EQ(view().Stable, "kg-");

    site.standOn(1, 61000);
    EXPECT_EQ(view().Stable, "kgO");
}

TEST_F(PollingTest, ASlowPollStillGetsItsReplies)
{
    // Three seconds between polls, longer than the waits in many other tests here; replies must
    // not be taken for missing because of it.
    map.ad_polling = 3000;
    site.start();
    site.standOn(1, 500);
}

TEST_F(PollingTest, AnIndicatorThatFallsSilentComesBackByItself)
{
    sysvar.resetcomm = 30;
    site.start();
    site.standOn(1, 18000);
    site.faults(1).silent = true;
    clock.advance(10s);
    EXPECT_EQ(view().weegstatus, "Aanduider off-line gezet door PC");
    EXPECT_FALSE(view().weight);

    // Asked while the indicator is silent, and the load changes before it returns. The answer of
    // 31000 shows that the weight is read after the recovery and that the earlier 18000 is not
    // reused.
    gse.setrequest(1, RGW);
    site.driveOn(1, 31000);
    site.faults(1).silent = false;
    EXPECT_EQ(site.answer(1).answer, 31000);
}

TEST_F(PollingTest, AWeightThatIsNotRenewedIsNotShownAlsoWhileOnLine)
{
    // Keeps the lane on line in spite of missing replies, so the weight has to disappear for its
    // age and not because the lane went off line.
    sysvar.gsenotimeout = true;
    site.start();
    // Two ways of not getting a weight: first no reply at all, then a reply that refuses the
    // weight register. Both must clear the weight and its stable flag, and both must recover
    // within five seconds.
    for (const bool refuses : {false, true}) {
        site.standOn(1, 18000);
        site.faults(1).silent = !refuses;
        site.indicator(1).refusedRegister = refuses ? map.ad_adgw : 0;
        clock.advance(15s);
        EXPECT_FALSE(gse[1].OffLine);
        EXPECT_FALSE(view().weight);
        EXPECT_FALSE(gse[1].Weight.stable);

        site.faults(1).silent = false;
        site.indicator(1).refusedRegister = 0;
        clock.advance(5s);
        EXPECT_EQ(view().weight, 18000);
        EXPECT_EQ(view().Stable, "kg-");
    }
}

TEST_F(PollingTest, WithoutAScaleThereIsNoWeight)
{
    // A scale of zero cannot turn a reading into kilos. The request stays open, the light for a
    // free bridge stays off, and the status line names the scale.
    map.ad_schaal = 0;
    map.ad_lichtiv = true;
    site.start();
    gse.setrequest(1, RGW);
    clock.advance(10s);
    EXPECT_FALSE(gse[1].Requests.answered);
    EXPECT_FALSE(coil(map.ad_ilichtiv));
    EXPECT_THAT(view().weegstatus.toStdString(), testing::HasSubstr("schaal"));
}

TEST_F(PollingTest, LightsFollowTheBridge)
{
    map.ad_lichtiv = map.ad_lichtia = map.ad_lichtua = map.ad_bar2 = true;
    map.ad_timeoutuit = 20;
    site.start();
    EXPECT_TRUE(coil(map.ad_ilichtiv));
    // This light is not enabled in the settings above, so its coil must stay off although the
    // bridge is free.
    EXPECT_FALSE(coil(map.ad_ilichtuv)) << "not present";

    site.standOn(1, 20000);
    gse.setrequest(1, OKI);
    clock.advance(4s);
    EXPECT_FALSE(coil(map.ad_ilichtiv));
    EXPECT_TRUE(coil(map.ad_ilichtia));
    EXPECT_TRUE(site.indicator(1).barrierIsOpen(2));
    // The coil is already off again while the barrier stays open: the station gives a pulse and
    // does not hold the output.
    EXPECT_FALSE(coil(map.ad_obar2)) << "a pulse";
    EXPECT_EQ(site.polled(1).lane.lastbaropen, 2);
    // Together with the four seconds above this passes the time-out of 20 set before the start.
    clock.advance(20s);
    EXPECT_FALSE(coil(map.ad_ilichtia)) << "timed out";

    gse.setrequest(1, OKU);
    clock.advance(3s);
    EXPECT_TRUE(coil(map.ad_ilichtua));
    // The second light goes out because the truck leaves, well before its time-out, and the light
    // for a free bridge returns.
    site.driveOff(1);
    clock.advance(1s);
    EXPECT_FALSE(coil(map.ad_ilichtua));
    EXPECT_TRUE(coil(map.ad_ilichtiv));
}

TEST_F(PollingTest, APushButtonOpensItsBarrierAndStartsACycleOnceTheBridgeIsFree)
{
    map.ad_pushb1 = map.ad_bar1 = map.ad_pushb2 = true;
    site.start();
    site.standOn(1, 9000);
    // Pressed while 9000 kg is on the bridge. Nothing starts yet, but the press is kept: after the
    // truck leaves the cycle begins without a second one, and then the button's coil is cleared.
    site.indicator(1).pressButton(1);
    clock.advance(5s);
    EXPECT_FALSE(gse[1].Cyclussen.running);

    site.driveOff(1);
    clock.advance(3s);
    EXPECT_TRUE(site.indicator(1).barrierIsOpen(1));
    EXPECT_FALSE(coil(map.ad_opushb1));
    EXPECT_EQ(view().weegstatus, "WEEGCYCLUS GESTART, WACHT OP BADGE (I)");

    // Changed while the station runs; the next status text is already in French.
    appl.taal = "F";
    site.indicator(1).pressButton(2);
    clock.advance(3s);
    // Button 2 is enabled but barrier 2 is not, so a cycle starts and no barrier moves.
    EXPECT_FALSE(site.indicator(1).barrierIsOpen(2));
    EXPECT_EQ(view().weegstatus, "CYCLE DE PESAGE MIS EN MARCHE, ATTENDEZ BADGE (U)");
}

TEST_F(PollingTest, ZeroIsAPulse)
{
    site.start();
    site.standOn(1, 80);
    site.station(1).zero();
    clock.advance(3s);
    EXPECT_EQ(view().weight, 0);
    // The station has to take the coil back itself; left on, it would go on asking for zero.
    EXPECT_FALSE(coil(map.ad_izero));
}

TEST_F(PollingTest, AFollowDisplayRepeatsTheWeightAndNeverAnswersForIt)
{
    Aanduid& follower = site.addLane(2).Regs;
    follower.ad_volgdisplay = true;
    // The follower gets the weight in its own scale: 12340 divides by 10 without a remainder, so
    // the same value can be read back.
    follower.ad_schaal = 10;
    map.ad_slave = true;
    map.ad_slavegse = 2;
    site.start();
    // Asked of the follower before any weight is there. It shows 12340 later, yet the request must
    // remain unanswered, because it only repeats what lane 1 measured.
    gse.setrequest(2, RGW);
    site.standOn(1, 12340);
    clock.advance(5s);
    EXPECT_EQ(view(2).weight, 12340);
    EXPECT_EQ(view(2).Stable, "-");
    EXPECT_TRUE(site.indicator(2).coil(follower.ad_ostab));
    EXPECT_FALSE(gse[2].Requests.answered);
}

TEST_F(PollingTest, EachStationErasesItsOwnErrorLine)
{
    site.addLane(2);
    // Six seconds: after three the text still stands, after nine it is gone. Lane 2 is used so
    // that the line is cleared by its own station and not by that of lane 1.
    sysvar.timeouterr = 6;
    site.start();
    gse.setrequest(2, DSP, "Ongeldige badge", 4);
    clock.advance(3s);
    EXPECT_EQ(site.indicator(2).displayLine(4), "Ongeldige badge");
    clock.advance(6s);
    EXPECT_EQ(site.indicator(2).displayLine(4), "");
}

TEST_F(PollingTest, AServerPublishesOnlyWhatItWouldWeighOnAndAClientWeighsOnIt)
{
    sysvar.weegnetwerk_weegbestand = true;
    sysvar.weegnetwerk_weegbestand_path = dossier.homePath();
    // Server and client share one process here, so the role is switched around each look. It must
    // be Server again before the clock advances, or the station would not publish.
    const auto as = [](NetworkRole role) { sysvar.__weegnetwerk_type = static_cast<int>(role); };
    as(NetworkRole::Server);
    site.start();
    site.driveOn(1, 27500);
    for (int look = 0; look < 60; ++look) {
        clock.advance(100ms);
        as(NetworkRole::Client);
        const auto seen = gse.network.readweight(1).value();
        // A stable status may come only with the full 27500. The first five looks, half a second,
        // are exempt.
        EXPECT_TRUE(seen.status != stableStatus || seen.weight == 27500 || look < 5) << look;
        as(NetworkRole::Server);
    }

    as(NetworkRole::Client);
    gse.network.client_weight_init = true;
    // The last published weight is still fresh enough to answer. Ten seconds later it is not,
    // since the station itself is now a client.
    EXPECT_EQ(site.ask(1, RGW).answer, 27500);
    clock.advance(10s);
    gse.setrequest(1, RGW);
    clock.advance(10s);
    EXPECT_FALSE(gse[1].Requests.answered) << "nobody publishes any more";
    EXPECT_TRUE(gse[1].OffLine);
}

TEST_F(PollingTest, EndsWithTheCentreAndMakesWayForItsSuccessor)
{
    site.start();
    site.stop();
    EXPECT_FALSE(gse[1].AanduiderForm);
    site.start();
    // A second station on the same lane: within two seconds it takes over the lane's registration,
    // and the earlier one has to let go.
    const auto successor = Station::create(1);
    clock.advance(2s);
    EXPECT_EQ(gse[1].AanduiderForm, successor.get());
    site.standOn(1, 700);
}

struct StreamTest : SiteTest, testing::WithParamInterface<IndicatorProtocol> {};
INSTANTIATE_TEST_SUITE_P(, StreamTest, testing::Values(Korvalen, Vanst, Orbisant));

TEST_P(StreamTest, AnswersWithTheSettledWeightOnly)
{
    // Orbisant is tested on lane 2, so every check below uses the lane variable instead of a fixed
    // 1.
    const int lane = GetParam() == Orbisant ? 2 : 1;
    site.addLane(lane, GetParam());
    site.start();
    site.driveOn(lane, 33460);
    // The truck is still driving on at this moment, so an answer other than 33460 would be a
    // weight that had not settled.
    clock.advance(300ms);
    EXPECT_EQ(site.ask(lane, RGW).answer, 33460);

    site.station(lane).zero();
    clock.advance(2s);
    // Only Korvalen carries out the zero; for the other two the weight simply stays.
    EXPECT_EQ(site.station(lane).view.weight, GetParam() == Korvalen ? 0 : 33460);

    site.faults(lane).silent = true;
    clock.advance(1s);
    gse.setrequest(lane, RGW);
    clock.advance(5s);
    EXPECT_FALSE(gse[lane].Requests.answered);
}

// Notes the calls in the order they come, in a list that belongs to the test. Calls that do not
// matter here are left empty, so they cannot disturb the expected order.
struct RecordingCycle final : StationCycle {
    explicit RecordingCycle(QStringList& calls) : calls(calls) {}

    void docyclus() override { calls << "step"; }
    void idle() override {}
    void reset() override {}
    void weightRead() override {}
    void cyclus_copy_inputs_schema() override {}
    void cyclus_set_outputs_schema(const QString& event, int coil) override { calls << event + QString::number(coil); }
    void silostatuscoilchanged(const QString& event, int, const QString& silo) override { calls << event + silo; }
    // An absent amount is written as "filled -1", which keeps it apart from a real filling of 0.
    void fillingDone(std::optional<Decimal> filled) override { calls << "filled " + filled.value_or(-1).toString(); }

    QStringList& calls;
};

TEST_F(PollingTest, TellsTheCycleOfCoilsSilosAndTheLoader)
{
    QStringList calls;
    // Replaces the maker of cycles before the site starts, so the station gets the recorder. The
    // former maker comes back at the end of the test, also when a check fails.
    const QScopedValueRollback maker(makeStationCycle,
                                     {[&](auto&) { return std::make_unique<RecordingCycle>(calls); }});
    Silo silo;
    silo.sl_nr = "S1";
    silo.sl_detectie_coil = 50;
    silo.sl_toelating_coil = 51;
    insert(silo);
    map.ad_owaitok = 60;
    sysvar.autocyclus_vulcyclus_1aanduider = true;
    site.start();
    // Drops whatever the start itself reported, so that only the changes made below are compared.
    calls.clear();

    site.indicator(1).setCoil(50, true);
    clock.advance(2s);
    site.indicator(1).setCoil(50, false);
    site.indicator(1).setRegisters(40004, modbus::bigEndian(12500, 2));
    site.indicator(1).setCoil(60, true);
    clock.advance(10s);
    // A stands for a coil that goes on and D for one that goes off, each followed by the coil
    // number and then, for a silo's detection coil, by the silo. Coil 60 comes before the amount
    // that was put in the registers. There is no step yet, because no cycle was started.
    EXPECT_THAT(calls, ElementsAre("A50", "AS1", "D50", "DS1", "A60", "filled 12500"));

    gse.cyclus(1, {.device = CycleDevice::TS});
    clock.advance(1s);
    // Four steps in one second, so a tick of 250 ms.
    EXPECT_EQ(calls.count("step"), 4) << "one a tick";
}

} // namespace
} // namespace quendral

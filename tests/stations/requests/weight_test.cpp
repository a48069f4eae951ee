/*
 * Checks that a weight request answers with the weight of the vehicle now on the bridge, despite
 * movement, silence, refused reads or damaged replies. The main tests run for two protocols, each
 * with and without the legal memory. Many loop over small shifts in time, so that the event under
 * test falls at different points of the poll.
 */
#include "support/stations/site_test.h"

#include <random>

namespace quendral {
namespace {

using enum IndicatorRequest;
using Wait = IndicatorLink::Wait;

/// The protocol, and whether the legal memory is used.
struct WeightTest : SiteTest, testing::WithParamInterface<std::tuple<IndicatorProtocol, bool>> {
    WeightTest()
    {
        map.ad_schaal = 20;
        map.ad_alibi = alibi;
    }

    // These initialisers run before the constructor body, which needs both, and the lane is there
    // before a test starts the site.
    const bool alibi = std::get<1>(GetParam());
    Aanduid& map = site.addLane(1, std::get<0>(GetParam())).Regs;
};

// Two protocols times two settings: every TEST_P below runs four times.
INSTANTIATE_TEST_SUITE_P(, WeightTest,
                         testing::Combine(testing::Values(IndicatorProtocol::Ascii, IndicatorProtocol::Rtu),
                                          testing::Bool()));

// First a load of 70000 that stays without an answer for a minute, then one of 43980 that keeps
// moving for ten. Only when it comes to rest is there an answer. With the legal memory on, that
// answer carries the number and time of its record, and the size compared with the bool means one
// record or none.
TEST_P(WeightTest, WaitsForAStableWeightWithoutOverloadForAsLongAsItTakes)
{
    site.start();
    site.standOn(1, 70000);
    gse.setrequest(1, RGW);
    clock.advance(1min);
    site.scale(1).restless = true;
    site.driveOn(1, 43980);
    clock.advance(10min);
    ASSERT_FALSE(gse[1].Requests.answered);

    site.scale(1).restless = false;
    const RequestSlot weighed = site.answer(1);
    EXPECT_EQ(weighed.answer, 43980);
    EXPECT_EQ(weighed.data1, alibi ? Value(1) : Value());
    EXPECT_EQ(weighed.data2, alibi ? Value("10/03/2026 09:41") : Value());
    EXPECT_EQ(site.indicator(1).legalMemory.size(), alibi);
}

TEST_P(WeightTest, NeverPairsAMovingWeightWithALaterStability)
{
    site.start();
    // The scale needs 1.1s to settle and the question comes 1s after the vehicle, so it is always
    // asked while the weight still moves.
    site.scale(1).settleTime = 1100ms;
    for (int phase = 0; phase < 15; ++phase) {
        site.driveOff(1);
        clock.advance(phase * 50ms);
        site.driveOn(1, 40000);
        clock.advance(1s);
        EXPECT_EQ(site.ask(1, RGW).answer, 40000) << phase;
    }
}

TEST_P(WeightTest, TheEmptyBridgeDoesNotVouchForAVehicleThatSettlesBetweenTwoPolls)
{
    site.start();
    site.scale(1).settleTime = 400ms;
    for (int phase = 0; phase < 15; ++phase) {
        site.driveOff(1);
        clock.advance(phase * 50ms);
        site.driveOn(1, 40000);
        // Asks as soon as any load is seen, when the last stable reading may still be that of the
        // empty bridge. The phases shift the arrival by 50ms each.
        site.waitUntil("a load", [] { return gse[1].Weight.kg > 0; });
        EXPECT_EQ(site.ask(1, RGW).answer, 40000) << phase;
    }
}

TEST_P(WeightTest, AReadingThatWasBrokenOffDoesNotAnswerForTheNextVehicle)
{
    site.start();
    for (int delay = 0; delay < 24; ++delay) {
        site.standOn(1, 10000);
        gse.setrequest(1, RGW);
        // Whole-number division pairs the passes: 6 and 7 both break off after 3 * 250 = 750ms,
        // and the odd one does so on a silent line. InitComm() further on brings back an indicator
        // that went off-line meanwhile.
        clock.advance(delay / 2 * 250ms);
        site.faults(1).silent = delay % 2;
        gse.clearrequest(1);
        site.driveOn(1, 30000);
        clock.advance(10s);
        site.faults(1).silent = false;
        gse.Commcent->InitComm();
        EXPECT_EQ(site.ask(1, RGW).answer, 30000) << delay;
    }
}

TEST_P(WeightTest, StabilityFromBeforeAPauseInThePollsCountsForNothing)
{
    site.start();
    site.standOn(1, 40000);
    for (Milliseconds unrest = 3500ms; unrest < 5500ms; unrest += 100ms) {
        clock.advance(2s);
        // First a command waiting, then a poll finished, so that every pass begins at the same
        // point of the cycle.
        site.waitUntil("a question", [] { return gse.countcommands(1) > 0; });
        site.waitUntil("the end of a poll", [] { return TestSite::polled(1).link.waiting() == Wait::None; });
        site.faults(1).late = 200ms;
        // Twenty texts with replies that are 200ms late hold up the polls, while the scale turns
        // restless behind them.
        for (int text = 0; text < 20; ++text)
            site.polled(1).link.display("Welkom", 2);
        site.scale(1).restless = true;
        gse.setrequest(1, RGW);
        clock.advance(unrest);
        site.scale(1).restless = false;
        EXPECT_EQ(site.answer(1).answer, 40000) << unrest.count();
    }
}

TEST_P(WeightTest, AnOutageThatTheStationNeverSawDoesNotBringBackTheWeightBefore)
{
    site.start();
    for (int delay = 0; delay < 24; ++delay) {
        // Another weight in each pass, so one left from before is recognised: pass 3 expects 13000
        // and would show 12000.
        const int kg = 10000 + 1000 * delay;
        site.standOn(1, kg);
        gse.setrequest(1, RGW);
        clock.advance(delay * 50ms);
        site.faults(1).silent = true;
        site.waitUntil("off-line", [] { return gse[1].OffLine; });
        site.faults(1).silent = false;
        gse.Commcent->InitComm();
        ASSERT_EQ(site.answer(1).answer, kg) << delay;
    }
}

TEST_P(WeightTest, ARefusedReadIsNoWeight)
{
    site.start();
    // Refuses the register that the weight is read from, which depends on whether the legal memory
    // is used. The request must stay open, not answer with zero or an error.
    site.indicator(1).refusedRegister = alibi ? map.ad_ralibigewicht : map.ad_adgw;
    site.driveOn(1, 15000);
    clock.advance(3s);
    gse.setrequest(1, RGW);
    clock.advance(20s);
    EXPECT_FALSE(gse[1].Requests.answered);
    site.indicator(1).refusedRegister = 0;
    EXPECT_EQ(site.answer(1).answer, 15000);
}

TEST_P(WeightTest, EveryWeightIsRightOnABadLine)
{
    sysvar.resetcomm = 30;
    site.start();
    // A fixed seed, so every run meets the same run of faults and a failure can be repeated. The
    // timer draws a new mix every 1.3s.
    std::mt19937 random(7);
    Timer trouble([&] {
        site.faults(1) = {.silent = random() % 12 == 0,
                          .late = random() % 6 == 0 ? Milliseconds(random() % 900) : 0ms,
                          .split = int(random() % 4),
                          .garble = random() % 3 == 0,
                          .repeat = random() % 3 == 0};
    });
    trouble.start(1300ms);

    for (int truck = 0; truck < 60; ++truck) {
        // Between 8000 and 47980 in steps of 20.
        const int kg = 8000 + 20 * int(random() % 2000);
        site.standOn(1, kg);
        const RequestSlot weighed = site.ask(1, RGW);
        ASSERT_EQ(weighed.answer, kg) << truck;
        // The answer's record number counts from 1 and the list from 0. The record must hold the
        // same weight as the answer.
        if (alibi)
            ASSERT_EQ(site.indicator(1).legalMemory.at(weighed.data1.integer() - 1).kg, kg);
        site.driveOff(1);
    }
}

using LegalMemoryTest = SiteTest;

// Checked on both protocols, as the sign has to survive the reading of the legal memory on each.
TEST_F(LegalMemoryTest, AWeightBelowZeroStaysBelowZero)
{
    site.addLane(1).Regs.ad_alibi = true;
    site.addLane(2, IndicatorProtocol::Rtu).Regs.ad_alibi = true;
    site.start();
    for (const int lane : {1, 2}) {
        site.standOn(lane, -40);
        EXPECT_EQ(site.ask(lane, RGW).answer, -40) << "lane " << lane;
    }
}

TEST_F(LegalMemoryTest, AnIndicatorThatForgetsTheQuestionIsAskedAgain)
{
    Aanduid& map = site.addLane(1).Regs;
    map.ad_alibi = true;
    site.start();
    site.scale(1).restless = true;
    site.driveOn(1, 15000);
    gse.setrequest(1, RGW);
    clock.advance(5s);
    // Takes the question away in the indicator while the weight is still moving. Unless the link
    // asks again, no stable weight would ever be recorded for it.
    site.indicator(1).setCoil(map.ad_calibiweging, false);
    site.scale(1).restless = false;
    EXPECT_EQ(site.answer(1).answer, 15000);
}

} // namespace
} // namespace quendral

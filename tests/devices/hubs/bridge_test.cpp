/*
 * Checks who may weigh on a bridge and for how long. Weights set with bridgeWeighs begin and end
 * the stays of trucks; a claim takes the bridge, keeps the stay of its truck and gives the bridge
 * back, either plainly or as weighed. The claims share the state in gse[1].Bridge, so what one
 * claim does decides the answer the next one gets.
 */
#include "devices/hubs/bridge.h"
#include "support/devices/devices_test.h"

namespace quendral {
namespace {

/// Bridge 1 with a zero weight of 20 kg, and the lanes that may weigh on it.
struct BridgeTest : DevicesTest {
    BridgeTest() { tSlave[1].Regs.ad_nulgewicht = 20; }

    const BridgeState& bridge = gse[1].Bridge;
    BridgeClaim touch{"touchdisplay 1"};
    BridgeClaim badge{"cyclus 1"};
    BridgeClaim screen{"weegscherm"};
};

TEST_F(BridgeTest, AStayEndsWhenTheWeightFallsIntoTheZeroBandStableOrNot)
{
    bridgeWeighs(1, 24000);
    const quint64 first = bridge.stay;
    EXPECT_NE(first, 0u);
    bridgeWeighs(1, 23950);
    EXPECT_EQ(bridge.stay, first) << "a restless weight is the same truck";
    // The band includes its edge: -20 counts as empty and ends the stay, while -21 further down
    // does not.
    bridgeWeighs(1, -20);
    EXPECT_TRUE(bridge.isEmpty());
    bridgeWeighs(1, 19000);
    EXPECT_NE(bridge.stay, first) << "the next truck has a stay of its own";
    bridgeWeighs(1, -21);
    EXPECT_FALSE(bridge.isEmpty()) << "below the band the bridge is not empty either";
}

TEST_F(BridgeTest, AClaimWeighsTheTruckOfOneStayAndSeesItLeave)
{
    ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);
    EXPECT_EQ(touch.stay(), 0u) << "no truck yet";
    bridgeWeighs(1, 24000);
    const quint64 own = touch.stay();
    EXPECT_NE(own, 0u);
    EXPECT_TRUE(touch.isOwnWeight(own));
    EXPECT_FALSE(touch.truckLeft());

    // 5 kg lies inside the band, so the first stay ends here. The claim keeps the number of that
    // stay and does not move on to the one that 19000 starts.
    bridgeWeighs(1, 5);
    bridgeWeighs(1, 19000);
    EXPECT_TRUE(touch.truckLeft());
    EXPECT_EQ(touch.stay(), own) << "the next truck is not its truck";
    EXPECT_FALSE(touch.isOwnWeight(bridge.stay));
}

TEST_F(BridgeTest, OneLaneHoldsTheBridgeAndAWeighedTruckIsWeighedByNoneUntilItLeaves)
{
    bridgeWeighs(1, 19000);
    ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);
    EXPECT_EQ(badge.take(1), BridgeAnswer::Held);
    EXPECT_EQ(badge.heldBy(1), "touchdisplay 1");

    // Marks the stay as weighed under the lane's name, so heldBy still names a lane that no longer
    // holds the bridge.
    touch.releaseWeighed(touch.stay());
    EXPECT_EQ(badge.take(1), BridgeAnswer::Weighed);
    EXPECT_EQ(badge.heldBy(1), "touchdisplay 1");
    EXPECT_EQ(touch.take(1), BridgeAnswer::Weighed) << "its own truck again, unless its settings allow it";
    EXPECT_EQ(touch.take(1, WeighAgain::Allowed), BridgeAnswer::Taken);
    touch.release();
    EXPECT_EQ(badge.take(1, WeighAgain::Allowed), BridgeAnswer::Weighed) << "another lane's truck";

    // An empty bridge ends the stay, and the mark goes with it.
    bridgeWeighs(1, 0);
    bridgeWeighs(1, 19000);
    EXPECT_EQ(badge.take(1), BridgeAnswer::Taken);
}

TEST_F(BridgeTest, TheOperatorTakesTheBridgeOverAndTheLaneLearnsItUntilItLetsGo)
{
    bridgeWeighs(1, 25000);
    ASSERT_EQ(touch.take(1), BridgeAnswer::Taken);
    EXPECT_EQ(screen.take(1), BridgeAnswer::Held);
    ASSERT_EQ(screen.takeOver(1), BridgeAnswer::Taken);

    EXPECT_FALSE(touch.holds());
    EXPECT_EQ(touch.takenBy(), "weegscherm");
    // Asking again does not clear the loss; release does.
    EXPECT_EQ(touch.take(1), BridgeAnswer::TakenOver) << "asked again at its next tick";
    touch.release();
    EXPECT_EQ(touch.takenBy(), "");

    screen.releaseWeighed(screen.stay());
    EXPECT_EQ(touch.take(1), BridgeAnswer::Weighed) << "the operator weighed this truck";
}

TEST_F(BridgeTest, NobodyWeighsWhereAnotherWorkstationServesTheBridge)
{
    // This comes before holding: even takeOver is refused.
    gse[1].Bridge.servedBy = "WERKPOST2";
    EXPECT_EQ(touch.take(1), BridgeAnswer::ServedElsewhere);
    EXPECT_EQ(screen.takeOver(1), BridgeAnswer::ServedElsewhere);
    EXPECT_EQ(touch.heldBy(1), "WERKPOST2");
    gse[1].Bridge.servedBy.clear();
    EXPECT_EQ(touch.take(1), BridgeAnswer::Taken);
}

TEST_F(BridgeTest, AClaimThatEndsGivesTheBridgeBack)
{
    {
        // The end of the scope releases the claim; otherwise touch would get Held.
        BridgeClaim kiosk("kiosk");
        ASSERT_EQ(kiosk.take(1), BridgeAnswer::Taken);
    }
    EXPECT_EQ(touch.take(1), BridgeAnswer::Taken);
}

} // namespace
} // namespace quendral

// The kiosk's session against a real station and cycle of indicator 1.

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/klpx.h"
#include "stations/cycle/cycle_test.h"
#include "stations/kiosk/kiosk_session.h"

namespace quendral {
namespace {

class KioskSessionTest : public CycleTest {
protected:
    KioskSessionTest()
    {
        // The member is a reference to the shared session and is bound before this body runs, so
        // this assignment empties the session that the kiosk itself uses.
        session = {};
        connectKioskSession();
    }
    ~KioskSessionTest() override { session = {}; }

    KioskIdentification identify(const QString& typed)
    {
        std::optional<KioskIdentification> identified;
        // The answer comes through a callback that writes into a local variable. That holds
        // because the function does not return before the result is there.
        session.identify(typed, [&](const KioskIdentification& result) { identified = result; });
        until("the identification", [&] { return identified.has_value(); });
        return *identified;
    }

    KioskOutcome outcome()
    {
        std::optional<KioskOutcome> outcome;
        // An outcome is handed out once, so the poll has to keep the value it finds; asking again
        // afterwards gives nothing.
        until("the outcome", [&] { return (outcome = session.outcome()).has_value(); });
        return *outcome;
    }

    KioskSession& session = kioskSession();
};

TEST_F(KioskSessionTest, TheWeighingHoldsTheDriversChoicesAndTheKioskLearnsItWasStored)
{
    play("on 12000");
    EXPECT_EQ(identify("TRUCK1").next, KioskPage::Incoming);
    input(session.choices, KioskInput::IncomingProduct, "10");
    input(session.choices, KioskInput::Trailer, "OPL-7");
    ASSERT_TRUE(session.start());
    // A second start is refused while the first cycle runs, so a driver who touches twice is
    // weighed once.
    EXPECT_FALSE(session.start()); // its cycle runs
    play("back; is wg_prod=10 wg_nrplaat_oplegger=OPL-7 wg_badge=000001");
    const KioskOutcome stored = outcome();
    EXPECT_TRUE(stored.stored);
    EXPECT_EQ(stored.message, "");
    EXPECT_EQ(session.outcome(), std::nullopt);

    // Another driver's cycle of the same bridge is no business of the kiosk's.
    play("weigh 14000");
    EXPECT_EQ(session.outcome(), std::nullopt);
}

TEST_F(KioskSessionTest, AnEndWithoutWeighingShowsWhy)
{
    play("set bd_klt=000002; on 12000"); // a blocked customer
    identify("TRUCK1");
    ASSERT_TRUE(session.start());
    const KioskOutcome ended = outcome();
    EXPECT_FALSE(ended.stored);
    EXPECT_EQ(ended.message, "Ga naar het bureau");
    play("is weeg2=0");
}

TEST_F(KioskSessionTest, ACustomerChosenOnTheKioskWhoIsBlockedIsSentToTheOffice)
{
    // The customer must be shown on the kiosk, or the choice itself would be refused and the block
    // would not be reached. The check of sel_klant below makes sure that the cycle starts with
    // him.
    auto blocked = find(Klpx::code, "000002").value();
    blocked.kl_touchdisplay = true;
    update(blocked);
    play("set qerna_touchscreen_klant=.T.; on 12000");
    identify("TRUCK1");
    input(session.choices, KioskInput::IncomingProduct, "10");
    input(session.choices, KioskInput::Customer, "000002");
    ASSERT_EQ(session.choices.sel_klant.trimmed(), "000002");
    ASSERT_TRUE(session.start());
    const KioskOutcome ended = outcome();
    EXPECT_FALSE(ended.stored);
    EXPECT_EQ(ended.message, "Ga naar het bureau");
    play("is weeg2=0");
}

TEST_F(KioskSessionTest, RefusedBadgesNeverStartACycle)
{
    // The badge is known but its earlier weighing still waits, which gives a message of its own.
    // An unknown plate and an empty one share the other message, and no cycle runs after any of
    // the three.
    play("set bd_waitok=.T.; on 12000");
    EXPECT_EQ(identify("TRUCK1").error, "Uw vorige weging wacht op bevestiging");
    EXPECT_EQ(identify("TRUCK9").error, "Identificatie ongeldig");
    EXPECT_EQ(identify("").error, "Identificatie ongeldig");
    EXPECT_FALSE(row.running);
}

} // namespace
} // namespace quendral

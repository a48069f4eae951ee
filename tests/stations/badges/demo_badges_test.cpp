/*
 * Takes trucks with the shipped demo rows through whole badge weighings and checks what they leave
 * in the weighing file, on the indicator's printer and in the off-line flags. The fixture starts
 * the site, so a test begins on running stations. It then either sends a truck over bridge 1 with
 * pass() and reads the newest row with lastWeighing(), or works bridge 2's simulated indicator
 * itself.
 */
#include "devices/devices.h"
#include "platform/base/background.h"
#include "schema/weeg2.h"
#include "support/stations/site_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

/// The demo's badges on the demo's bridge, with nobody at the keyboard.
struct DemoBadges : SiteFormTest {
    DemoBadges() : SiteFormTest(ShippedRows::Demo)
    {
        registerWeighing();
        registerDevices(); // the demo has a tag reader, whose window the centre opens
        site.devices.ports.plugIn("COM3");
        site.start();
    }

    /// Confirms whatever is asked after the typed answers.
    void pass(const QString& number, int kg, QStringList answers = {})
    {
        site.standOn(1, kg);
        site.presentBadge(1, number);
        // The start has to be seen first: the next wait ends when `running` is false, which is
        // also so before the badge has been read.
        site.waitUntil("the cycle", [] { return gse[1].Cyclussen.running; });
        site.waitUntil("its end", [&] {
            finishBackgroundWork();
            // Answers go in one by one, in order; when they are used up, each further question
            // gets an empty text with the Go key. pass("3", 20000, {"101"}) thus types 101 at the
            // first question only.
            if (site.terminal(1).asksInput() && !answers.isEmpty())
                site.terminal(1).keyIn(answers.takeFirst());
            else if (site.terminal(1).asksInput())
                site.terminal(1).keyIn({}, sim::BadgeTerminal::Key::Go);
            return !gse[1].Cyclussen.running;
        });
        site.driveOff(1);
        clock.advance(30s);
    }

    static QString lastWeighing()
    {
        const Weeg wg = Cursor<Weeg>().lastRecord().value_or(Weeg());
        return QStringList{wg.wg_badge, wg.wg_prod, wg.wg_netto.toString()}.join(u' ');
    }
};

TEST_F(DemoBadges, TheirWeighingsArriveInTheWeighingFile)
{
    pass("1", 37480);
    pass("1", 13240);
    // Loaded in, empty out: 37480 - 13240 = 24240. Badge 2 goes the other way: 39000 - 14120 =
    // 24880.
    EXPECT_EQ(lastWeighing(), "000001 BETONPUIN 24240");
    pass("2", 14120);
    pass("2", 39000);
    EXPECT_EQ(lastWeighing(), "000002 BETON0/40 24880");
    pass("3", 20000, {"101"});
    pass("3", 12000);
    EXPECT_EQ(lastWeighing(), "000003 101 8000");
    // One passage completes this one: 40260 - 25000 leaves a tare of 15260 that no truck is
    // weighed for in this test.
    pass("4", 40260);
    EXPECT_EQ(lastWeighing(), "000004 MENGPUIN 25000");
}

TEST_F(DemoBadges, AFirstWeighingThatWasImportedByHandIsNotCompletedOutOfSight)
{
    pass("1", 37480);
    Weeg2 first = Cursor<Weeg2>().lastRecord().value();
    appl.insert_weeg(first);
    pass("1", 13240);
    // The second truck becomes a new first weighing in the buffer, instead of the completion of a
    // row that was already imported.
    EXPECT_EQ(Cursor(Weeg2::pending).firstRecord().value().wg_wg1a, 13240);
}

TEST_F(DemoBadges, BridgeTwoPrintsItsTicketOnItsIndicatorOverTcp)
{
    sim::ModbusIndicator& indicator = site.indicator(2);
    // The button opens the barrier while the bridge is still free.
    indicator.pressButton(1);
    site.waitUntil("the cycle", [] { return gse[2].Cyclussen.running; });
    site.standOn(2, 30000);
    // Badge 3, whose customer is confirmed, and then the m3 that it asks.
    QStringList answers{"3", "12"};
    site.waitUntil("its end", [&] {
        finishBackgroundWork();
        // OK is pressed only while its coil is off, so a press that is still pending is not
        // repeated on a later look.
        if (indicator.asksInput())
            indicator.keyIn(answers.isEmpty() ? QString() : answers.takeFirst());
        else if (indicator.displayLine(3) == "OK of annuleren?" && !indicator.coil(indicator.wiring.ad_ook))
            indicator.pressOk();
        return !gse[2].Cyclussen.running;
    });
    site.waitUntil("the ticket", [&] { return !indicator.printed.isEmpty(); });
    EXPECT_TRUE(QString::fromLatin1(indicator.printed.join()).contains("30000"))
        << indicator.printed.join().toStdString();
    EXPECT_TRUE(site.indicator(1).printed.isEmpty());
}

TEST_F(DemoBadges, ASilentBridgeTwoGoesOffLineAndComesBackAtTheCentresNextReset)
{
    site.standOn(2, 25000);
    site.faults(2).silent = true;
    clock.advance(21s);
    // Twenty-one seconds of silence are still borne; the flag comes later, and for this bridge
    // alone.
    EXPECT_FALSE(gse[2].OffLine);
    site.waitUntil("off-line", [] { return gse[2].OffLine; });
    EXPECT_FALSE(gse[1].OffLine);

    site.faults(2).silent = false;
    site.waitUntil("the reset", [] { return !gse[2].OffLine; });
    site.standOn(2, 26000);
    EXPECT_FALSE(gse[2].OffLine);
}

} // namespace
} // namespace quendral

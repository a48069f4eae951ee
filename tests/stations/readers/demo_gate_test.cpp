#include "devices/devices.h"
#include "platform/base/background.h"
#include "schema/badgereg2.h"
#include "schema/badges.h"
#include "support/stations/site_test.h"
#include "weighing/register_weighing.h"

#include <QCoreApplication>
#include <QThread>

namespace quendral {
namespace {

using Verdict = sim::BadgeTerminal::Verdict;

/// The demo's gate: the tag reader at the entrance on TCP, and the access terminals 2 (in) and 3 (out) on the badge
/// line.
struct DemoGate : SiteFormTest {
    DemoGate() : SiteFormTest(ShippedRows::Demo)
    {
        registerWeighing();
        registerDevices();
        site.devices.ports.plugIn("COM3");
        site.start();
    }

    /// The PIN's worker takes real time.
    void waitFor(const QString& what, const std::function<bool()>& done)
    {
        for (Milliseconds passed{}; !done() && passed < 20s; passed += 20ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
            finishBackgroundWork();
            clock.advance(20ms);
        }
        ASSERT_TRUE(done()) << what.toStdString();
    }

    QStringList passages() const
    {
        QStringList logged;
        for (const Badgereg2& row : Cursor(Badgereg2::datum).all())
            logged << row.br_badge + ' ' + row.br_richting;
        return logged;
    }
};

TEST_F(DemoGate, ATruckWithItsTagAndPinIsLetInAndLaterOut)
{
    ASSERT_TRUE(opened("badgeread_controle").isOpen());
    sim::BadgeTerminal& gateIn = site.terminal(2);
    sim::BadgeTerminal& gateOut = site.terminal(3);

    site.presentBadge(2, "1");
    waitFor("a refusal without a tag", [&] { return gateIn.displayLine(1) == "Tag niet gelezen"; });
    EXPECT_EQ(gateIn.verdict(), Verdict::Refused);

    site.tagReader(1).read("000101");
    waitFor("the tag", [&] { return site.tagReader(1).reported == QStringList{"000101"}; });
    site.presentBadge(2, "1");
    waitFor("the PIN prompt", [&] { return gateIn.asksInput(); });
    EXPECT_EQ(gateIn.displayLine(2), "Pincode ?");
    gateIn.keyIn("1234");
    waitFor("the gate opening", [&] { return gateIn.displayLine(1) == "Toegang in OK"; });
    EXPECT_EQ(gateIn.verdict(), Verdict::Accepted);
    EXPECT_TRUE(gateIn.output(1));
    EXPECT_TRUE(find(Badges::badge, "000001")->bd_tcopterrein);
    EXPECT_EQ(passages(), QStringList{"000001 I"});

    site.presentBadge(3, "1");
    waitFor("the way out", [&] { return gateOut.displayLine(1) == "Toegang uit OK"; });
    EXPECT_EQ(gateOut.verdict(), Verdict::Accepted);
    EXPECT_TRUE(gateOut.output(1));
    EXPECT_FALSE(find(Badges::badge, "000001")->bd_tcopterrein);
    EXPECT_EQ(passages(), (QStringList{"000001 I", "000001 U"}));
}

} // namespace
} // namespace quendral

// A truck's two weighings as an operator makes them: in the main window, by keys, on the real clock, with the
// indicator and the receipt printer at the far end of pseudo-terminals.

#include "app/window/workplace.h"
#include "devices/hubs/gse.h"
#include "lib/settings/sysvar.h"
#include "sim/devices/modbus_indicator.h"
#include "sim/site.h"
#include "support/app/app_test.h"
#include "support/db/rows.h"

#include <QTest>

namespace quendral {
namespace {

using testing::ContainsRegex;

class OperatorWeighingTest : public AppTest {
protected:
    OperatorWeighingTest() : AppTest(ShippedRows::Demo)
    {
        addRow("klpx", {{"kl_cod", "000900"}, {"kl_nam", "PROEFKLANT"}});
        addRow("praanv", {{"av_code", "PROEF"}, {"av_oms", "Proefpuin"}});
        appl.permissions = false;
        appl.user = appl.username = "ANN";
        sysvar.badge = sysvar.badgeN[1] = false;
        sysvar.save();

        bridge.scale.settleTime = 300ms;
        bridge.barrierTime = 1s;
    }

    ~OperatorWeighingTest() override
    {
        workplace.reset();
        Clock::install(m_testClock);
    }

    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30'000); }

    void pressAtStation(const QString& key)
    {
        const FormDriver station = opened("aanduider");
        station.form().activate();
        station.type(key);
    }

    /// The barrier opens and the light turns green; both go back once the truck has left.
    void expectReleaseAndDriveOff()
    {
        const int light = bridge.wiring.ad_ilichtua;
        EXPECT_TRUE(eventually([&] { return bridge.barrierIsOpen(2); }));
        EXPECT_TRUE(bridge.coil(light));
        EXPECT_FALSE(opened(screen).isOpen());
        bridge.scale.driveOff();
        EXPECT_TRUE(eventually([&] { return !bridge.coil(light) && !bridge.barrierIsOpen(2); }));
    }

    static constexpr auto screen = "qerna_weeg_uitvoeren";

    Clock* const m_testClock = Clock::install(nullptr);
    sim::Site site{{.readers = 0}};
    sim::ModbusIndicator& bridge = dynamic_cast<sim::ModbusIndicator&>(*site.indicators.front());
    const QStringList& tickets = site.printer->tickets;
    std::optional<Workplace> workplace;
};

TEST_F(OperatorWeighingTest, TwoWeighingsGiveATicketAndOpenTheBarrier)
{
    workplace.emplace([] {});
    bridge.scale.driveOn(32'460);
    ASSERT_TRUE(eventually([] { return gse[1].Weight.stable && gse[1].Weight.kg == 32'460; }));

    pressAtStation("1");
    const FormDriver first = opened(screen);
    ASSERT_TRUE(first.isOpen());
    const auto typeInto = [&](const QString& input, const QString& text) {
        for (int left = 10; left > 0 && first.focus() != input; --left)
            first.type("\n");
        first.type(text);
    };
    first.type("9-tst-001");
    typeInto("keyKlantLeverancier", "900");
    typeInto("keyProdukt", "proef");
    first.press(Qt::Key_PageDown);
    expectReleaseAndDriveOff();

    // The operator is quicker than the scale: the weight that counts is the one that it settles on.
    bridge.scale.settleTime = 2s;
    bridge.scale.driveOn(14'180);
    ASSERT_TRUE(eventually([] { return !gse[1].Weight.kg.isZero(); }));
    onDialog("serweeg", [](const FormDriver& search) { search.type("9-tst\n"); });
    pressAtStation("2");
    opened(screen).press(Qt::Key_PageDown);
    expectReleaseAndDriveOff();

    ASSERT_TRUE(eventually([&] { return tickets.size() == 2; }));
    const std::string ticket = tickets.last().toStdString();
    for (const char* line :
         {"9-TST-001", "PROEFKLANT", "Proefpuin", "Bruto +32460 kg", "Tarra +14180 kg", "Netto +18280 kg"})
        EXPECT_THAT(ticket, ContainsRegex(line));
    EXPECT_EQ(user.messages + failures, QStringList());
}

} // namespace
} // namespace quendral

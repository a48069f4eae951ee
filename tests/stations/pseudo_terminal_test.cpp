#include "devices/hubs/gse.h"
#include "support/stations/live_site.h"

namespace quendral {
namespace {

TEST(OverAPseudoTerminal, AWeightIsAnsweredWithAndWithoutLegalMemory)
{
    for (const bool legalMemory : {false, true}) {
        const LiveSite site(1, legalMemory ? IndicatorProtocol::Rtu : IndicatorProtocol::Ascii, legalMemory);
        site.simulator.indicators.front()->scale.driveOn(24680);
        gse.setrequest(1, IndicatorRequest::RGW);
        ASSERT_TRUE(site.run(60s, [] { return gse[1].Requests.answered; }));
        EXPECT_EQ(gse[1].Requests.answer, 24680);
        EXPECT_EQ(gse[1].Requests.data1, legalMemory ? Value(1) : Value());
    }
}

} // namespace
} // namespace quendral

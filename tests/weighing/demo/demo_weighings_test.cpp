#include "weighing/demo/demo_weighings.h"

#include "support/lib/dossier_test.h"
#include "support/weighing/sample_site.h"

namespace quendral {
namespace {

struct DemoWeighingsTest : DossierTest {};

TEST_F(DemoWeighingsTest, LieInThePastAndMatchTheCountersAndTheStock)
{
    addSampleSite();
    changeRow("prafvoer", {{"av_silo", "000001"}});
    addDemoWeighings(10);

    Decimal stock;
    for (const Weeg& wg : Cursor<Weeg>().where(col(&Weeg::wg_status) == WeegStatus::Complete)) {
        stock += wg.wg_soort == Soort::Aanvoer ? wg.wg_netto : -wg.wg_netto;
        EXPECT_GE(stock, 0);
        EXPECT_LT(wg.wg_wg2adat.toIso() + ' ' + wg.wg_wg2auur, now().toIso());
    }
    EXPECT_EQ(siloStock(), stock);
    EXPECT_GT(weighingCount(), 50);
    EXPECT_EQ(lastNumber("WEG"), weighingCount());
    EXPECT_EQ(lastWeighing().wg_status, WeegStatus::Open);
}

} // namespace
} // namespace quendral

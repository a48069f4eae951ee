/*
 * Generates demo weighings for a sample site and checks that they could have happened: none in the
 * future, none outside opening hours, none that takes more out of the silo than is in it. The
 * sample site has to be there before addDemoWeighings() runs, and the clock of the test decides
 * which moments count as past.
 */
#include "weighing/demo/demo_weighings.h"

#include "support/lib/dossier_test.h"
#include "support/weighing/sample_site.h"

namespace quendral {
namespace {

struct DemoWeighingsTest : DossierTest {};

TEST_F(DemoWeighingsTest, LieInThePastAndMatchTheCountersAndTheStock)
{
    addSampleSite();
    // Ties the outgoing products to the silo, so that their weighings lower its stock and the
    // running total below can match it.
    changeRow("prafvoer", {{"av_silo", "000001"}});
    addDemoWeighings(10);

    Decimal stock;
    for (const Weeg& wg : Cursor<Weeg>().where(col(&Weeg::wg_status) == WeegStatus::Complete)) {
        stock += wg.wg_soort == Soort::Aanvoer ? wg.wg_netto : -wg.wg_netto;
        // Checked after each weighing and not just at the end: 20000 in and 15000 out is fine, but
        // the same two the other way round would dip below zero.
        EXPECT_GE(stock, 0);
        // ISO dates and times sort as text in the order of time, so a plain comparison is enough.
        EXPECT_LT(wg.wg_wg2adat.toIso() + ' ' + wg.wg_wg2auur, now().toIso());
    }
    EXPECT_EQ(siloStock(), stock);
    EXPECT_GT(weighingCount(), 50);
    // The counter must stand at the last number used, or the next real weighing would get a number
    // that is taken.
    EXPECT_EQ(lastNumber("WEG"), weighingCount());
    EXPECT_EQ(lastWeighing().wg_status, WeegStatus::Open);
}

/// The demo made at a moment of the week: the date and hour of the clock.
struct DemoMadeAtTest : DemoWeighingsTest, testing::WithParamInterface<std::tuple<Date, int>> {};

TEST_P(DemoMadeAtTest, FindsNoTruckThatCameWhileTheSiteWasShutAndLeavesTheLastOnesOnIt)
{
    const auto [day, hour] = GetParam();
    clock.setNow(DateTime(day, hour, 20));
    addSampleSite();
    addDemoWeighings(10);

    QString last;
    for (const Weeg& wg : Cursor(Weeg::code)) {
        // Saturday ends at 12 and the other days at 17, so the last hour allowed is 11 or 16.
        const int closing = wg.wg_datum.dayOfWeek() == Qt::Saturday ? 12 : 17;
        const QString moment = wg.wg_datum.toIso() + ' ' + wg.wg_wg1auur;
        EXPECT_NE(wg.wg_datum.dayOfWeek(), Qt::Sunday) << moment.toStdString();
        // This is the hour of arrival; it hides the hour of the clock taken from the parameters
        // above.
        const int hour = wg.wg_wg1auur.left(2).toInt();
        EXPECT_TRUE(hour >= 7 && hour < closing) << moment.toStdString();
        // Equal moments are allowed, and the empty start value lets the first weighing pass.
        EXPECT_LE(last, moment) << "came before the weighing before it";
        EXPECT_LT(moment, now().toIso()) << "lies ahead";
        last = moment;
    }
    const std::vector<Weeg> open = Cursor<Weeg>().where(col(&Weeg::wg_status) == WeegStatus::Open).all();
    EXPECT_EQ(open.size(), 1u) << "the one vehicle of the sample site";
    EXPECT_EQ(lastWeighing().wg_status, WeegStatus::Open);
}

// Sunday just after midnight, Monday before the site has been open for half an hour, a weekday's evening, Saturday
// afternoon, and a weekday's morning.
INSTANTIATE_TEST_SUITE_P(Week, DemoMadeAtTest,
                         testing::Values(std::tuple(Date(2027, 1, 3), 0), std::tuple(Date(2027, 1, 4), 7),
                                         std::tuple(Date(2027, 1, 6), 20), std::tuple(Date(2027, 1, 9), 15),
                                         std::tuple(Date(2027, 1, 5), 10)));

} // namespace
} // namespace quendral

#include "editions/hovecht/partial_weighing.h"
#include "editions/hovecht/ticket_setup.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

using namespace hovecht;

struct TicketSetupTest : DossierTest {
    TicketSetupTest()
    {
        sysvar.prtman = "000001";
        sysvar.lyman = "000011";
        sysvar.prtaanvoer = "000002";
        sysvar.tkaanvoer = "000012";
        sysvar.prtafvoer = "000003";
        sysvar.tkafvoer = "000013";
        sysvar.tick2 = true;
        sysvar.aanttickets = 1;
        sysvar.atafvoer = 3;
    }
};

TEST_F(TicketSetupTest, PrinterAndLayoutFollowTheFirmOrTheKind)
{
    Weeg wg;
    wg.wg_soort = Soort::Aanvoer;
    ticketDefaults(wg);
    EXPECT_EQ(std::tuple(wg.wg_printer, wg.wg_layout, wg.wg_tick1, wg.wg_tick2, wg.wg_firma, wg.wg_aanttick),
              std::tuple("000001", "000011", false, true, 1, 1));

    // Leaving firm 2 without printer of its own keeps the printer; it has a layout of its own.
    sysvar.lyman2 = "000021";
    wg.wg_firma = 2;
    followFirm(wg);
    EXPECT_EQ(std::tuple(wg.wg_printer, wg.wg_layout), std::tuple("000001", "000021"));

    sysvar.prtwgtype = true;
    Weeg byKind;
    byKind.wg_soort = Soort::Aanvoer;
    ticketDefaults(byKind);
    EXPECT_EQ(std::tuple(byKind.wg_printer, byKind.wg_layout), std::tuple("000002", "000012"));
    byKind.wg_soort = Soort::Afvoer;
    followKind(byKind);
    EXPECT_EQ(std::tuple(byKind.wg_printer, byKind.wg_layout, byKind.wg_aanttick), std::tuple("000003", "000013", 3));
}

TEST(PartialWeighing, TypedWeightsCorrectTheFirstAndGiveTheOneThatIsDue)
{
    const Weight first{5'000, Date(2026, 12, 21), "08:00:00"};
    const Weight second{17'000, Date(2026, 12, 21), "09:00:00"};
    struct Case {
        int type;
        Weight typed1, typed2;
        std::optional<Decimal> reading;
        int typeAfter;
        Decimal firstAfter;
    };
    for (const Case& c : {Case{WeegType::Second, first, second, 17'000, WeegType::Second, 5'000},
                          Case{WeegType::First, first, {}, 5'000, WeegType::First, 1'000},
                          Case{WeegType::First, first, second, 17'000, WeegType::Second, 5'000},
                          Case{WeegType::Second, first, {}, std::nullopt, WeegType::Second, 5'000}}) {
        Weeg wg;
        wg.wg_type = c.type;
        wg.wg_wg1a = 1'000;
        const std::optional<Weight> reading = typedReading(wg, c.typed1, c.typed2);
        EXPECT_EQ(reading ? std::optional(reading->kg) : std::nullopt, c.reading);
        EXPECT_EQ(std::tuple(wg.wg_type, wg.wg_wg1a, wg.wg_manueel),
                  std::tuple(c.typeAfter, c.firstAfter, bool(reading)));
    }
}

} // namespace
} // namespace quendral

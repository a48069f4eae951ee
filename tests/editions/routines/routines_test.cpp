#include "editions/routines/exchange_runs.h"
#include "editions/routines/register_routines.h"
#include "editions/routines/routine_places.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "stations/badges/badge_card.h"
#include "support/lib/test_edition.h"
#include "support/stations/site_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct RoutinesTest : SiteFormTest {
    RoutinesTest() : SiteFormTest(ShippedRows::Demo)
    {
        registerWeighing();
        registerRoutines();
    }
    ~RoutinesTest() override { clearEditions(); }
};

TEST_F(RoutinesTest, WhereSilosAreLoadedACardWithAnIdentificationIsALoadingOrder)
{
    const std::pair<QMap<QString, Value>, QString> cases[] = {
        {{{"bd_identificatie", "X"}, {"bd_prod", ""}}, "Produkt niet ingevuld"},
        {{{"bd_identificatie", "X"}, {"bd_soort", Soort::Afvoer}}, "Silonummer niet ingevuld"},
        {{{"bd_identificatie", "X"}}, "Gevraagd gewicht niet ingevuld"},
        {{{"bd_identificatie", "X"}, {"bd_info3", "24000"}}, ""},
        {{}, ""},
    };
    const Badges demo = find(Badges::code, "000001").value();
    for (const QString& routine : {"", " tirvesk "}) {
        sysvar.user_import_routine = routine;
        for (const auto& [changes, message] : cases) {
            Badges changed = demo;
            for (const auto& [field, value] : changes.asKeyValueRange())
                changed.set(field, value);
            EXPECT_EQ(checkCard(changed), routine.isEmpty() ? QString() : message);
        }
    }
}

TEST_F(RoutinesTest, TheTimerRunsTheImportAndThenTheExportOncePerInterval)
{
    QStringList runs;
    const ScopedEdition site(
        "Site",
        [&](Extensions& places) {
            places.fill(places::importRoutine, std::function<void()>([&] { runs << "import"; }));
            places.fill(places::exportRoutine, std::function<void()>([&] { runs << "export"; }));
        },
        [](const EditionChoice& choice) { return choice.importRoutine == "SITE"; });
    sysvar.user_import_timer = "60";
    EXPECT_EQ(ExchangeRuns().interval(), 0ms);

    sysvar.user_import_routine = " site ";
    sysvar.user_export_routine = "SITE";
    sysvar.allowimport = sysvar.allowexport = false;
    const ExchangeRuns timed;
    EXPECT_EQ(timed.interval(), 60s);
    clock.advance(60s);
    EXPECT_EQ(runs, (QStringList{"import", "export"}));
    clock.advance(59s);
    EXPECT_EQ(runs.size(), 2);
    clock.advance(1s);
    EXPECT_EQ(runs.size(), 4);

    sysvar.user_import_timer = "x";
    EXPECT_EQ(ExchangeRuns().interval(), 0ms);
}

} // namespace
} // namespace quendral

#include "editions/routines/register_routines.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "schema/badges.h"
#include "schema/codes/weighing.h"
#include "stations/badges/badge_card.h"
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

} // namespace
} // namespace quendral

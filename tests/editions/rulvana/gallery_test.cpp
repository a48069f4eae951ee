#include "editions/routines/register_routines.h"
#include "editions/rulvana/register_rulvana.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/form_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct RulvanaGallery : FormTest {
    RulvanaGallery() : FormTest(ShippedRows::Demo) {}
    ~RulvanaGallery() override { clearEditions(); }
};

TEST_F(RulvanaGallery, ShowsEveryForm)
{
    registerLib();
    registerWeighing();
    registerStations();
    registerMasterdata();
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerRoutines();
    registerRulvana();
    sysvar.weeg_versie = "Rulvana";
    sysvar.rulvana_kalk_klant = "000001";
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral

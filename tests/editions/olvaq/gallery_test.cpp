#include "editions/olvaq/register_olvaq.h"
#include "editions/routines/register_routines.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/form_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct OlvaqGallery : FormTest {
    OlvaqGallery() : FormTest(ShippedRows::Demo) {}
    ~OlvaqGallery() override { clearEditions(); }
};

TEST_F(OlvaqGallery, ShowsEveryForm)
{
    registerLib();
    registerWeighing();
    registerStations();
    registerMasterdata();
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerRoutines();
    registerOlvaq();
    sysvar.weeg_versie = "Olvaq";
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral

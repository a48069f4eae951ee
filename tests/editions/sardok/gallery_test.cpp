#include "editions/routines/register_routines.h"
#include "editions/sardok/register_sardok.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/form_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct SardokGallery : FormTest {
    SardokGallery() : FormTest(ShippedRows::Demo) {}
    ~SardokGallery() override { clearEditions(); }
};

TEST_F(SardokGallery, ShowsEveryForm)
{
    registerLib();
    registerWeighing();
    registerStations();
    registerMasterdata();
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerRoutines();
    registerSardok();
    appl.menu = "SARDOK.MPR";
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral

#include "editions/routines/register_routines.h"
#include "editions/soil/register_soil.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "office/register_office.h"
#include "stations/register_stations.h"
#include "support/ui/form_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct SoilGallery : FormTest {
    SoilGallery() : FormTest(ShippedRows::Demo) {}
    ~SoilGallery() override { clearEditions(); }
};

TEST_F(SoilGallery, ShowsEveryForm)
{
    registerLib();
    registerWeighing();
    registerStations();
    registerMasterdata();
    registerOffice();
    registerRoutines();
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerSoil();
    sysvar.weeg_versie = "grondrecyclage";
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral

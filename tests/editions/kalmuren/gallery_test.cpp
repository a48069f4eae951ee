#include "editions/kalmuren/register_kalmuren.h"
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

struct KalmurenGallery : FormTest {
    KalmurenGallery() : FormTest(ShippedRows::Demo) {}
    ~KalmurenGallery() override { clearEditions(); }
};

TEST_F(KalmurenGallery, ShowsEveryForm)
{
    registerLib();
    registerWeighing();
    registerStations();
    registerMasterdata();
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerRoutines();
    registerKalmuren();
    sysvar.weeg_versie = "Kalmuren";
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral

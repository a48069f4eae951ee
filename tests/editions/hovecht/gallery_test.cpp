#include "editions/hovecht/register_hovecht.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/form_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct HovechtGallery : FormTest {
    HovechtGallery() : FormTest(ShippedRows::Demo) {}
    ~HovechtGallery() override { clearEditions(); }
};

TEST_F(HovechtGallery, ShowsEveryForm)
{
    registerLib();
    registerWeighing();
    registerStations();
    registerMasterdata();
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerHovecht();
    sysvar.weeg_versie = "Hovecht";
    sysvar.deelweeg = true;
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral

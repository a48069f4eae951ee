#include "editions/pemra/register_pemra.h"
#include "editions/routines/register_routines.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "stations/register_stations.h"
#include "support/ui/form_test.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

struct PemraGallery : FormTest {
    PemraGallery() : FormTest(ShippedRows::Demo) {}
    ~PemraGallery() override { clearEditions(); }
};

TEST_F(PemraGallery, ShowsEveryForm)
{
    registerLib();
    registerWeighing();
    registerStations();
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerRoutines();
    registerPemra();
    sysvar.weeg_versie = "Pemra";
    sysvar.user_import_routine = "PEMRA";
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral

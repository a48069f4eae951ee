/*
 * Shows the forms of the Olvaq edition through the shared gallery fixture. The framework
 * registrations are handed over as a list, while the routines, the edition and its version are set
 * in the callback.
 */
#include "editions/olvaq/register_olvaq.h"
#include "editions/routines/register_routines.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/edition_gallery.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using OlvaqGallery = EditionGallery;

TEST_F(OlvaqGallery, ShowsEveryForm)
{
    showEdition({registerLib, registerWeighing, registerStations, registerMasterdata}, [] {
        registerRoutines();
        registerOlvaq();
        sysvar.weeg_versie = "Olvaq";
    });
}

} // namespace
} // namespace quendral

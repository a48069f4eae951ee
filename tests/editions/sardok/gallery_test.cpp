/*
 * Shows the forms of one edition through the shared gallery fixture, with the common registrars in
 * a list and the edition's registrations and menu name set in the callback.
 */
#include "editions/routines/register_routines.h"
#include "editions/sardok/register_sardok.h"
#include "lib/appl/appl.h"
#include "lib/register_lib.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/edition_gallery.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using SardokGallery = EditionGallery;

TEST_F(SardokGallery, ShowsEveryForm)
{
    showEdition({registerLib, registerWeighing, registerStations, registerMasterdata}, [] {
        registerRoutines();
        registerSardok();
        appl.menu = "SARDOK.MPR";
    });
}

} // namespace
} // namespace quendral

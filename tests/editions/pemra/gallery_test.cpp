/*
 * Registers the general modules, then the edition with the settings that select it, and has the
 * shared gallery show the forms that result.
 */
#include "editions/pemra/register_pemra.h"
#include "editions/routines/register_routines.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "stations/register_stations.h"
#include "support/ui/edition_gallery.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using PemraGallery = EditionGallery;

TEST_F(PemraGallery, ShowsEveryForm)
{
    showEdition({registerLib, registerWeighing, registerStations}, [] {
        registerRoutines();
        registerPemra();
        sysvar.weeg_versie = "Pemra";
        sysvar.user_import_routine = "PEMRA";
    });
}

} // namespace
} // namespace quendral

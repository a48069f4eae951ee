/*
 * Shows the forms of the Kalmuren edition through the shared gallery fixture. The four framework
 * registrations go in as a list, apart from the callback that adds the routines and the edition
 * and sets the version.
 */
#include "editions/kalmuren/register_kalmuren.h"
#include "editions/routines/register_routines.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/edition_gallery.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using KalmurenGallery = EditionGallery;

TEST_F(KalmurenGallery, ShowsEveryForm)
{
    showEdition({registerLib, registerWeighing, registerStations, registerMasterdata}, [] {
        registerRoutines();
        registerKalmuren();
        sysvar.weeg_versie = "Kalmuren";
    });
}

} // namespace
} // namespace quendral

#include "editions/routines/register_routines.h"
#include "editions/soil/register_soil.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "office/register_office.h"
#include "stations/register_stations.h"
#include "support/ui/edition_gallery.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using SoilGallery = EditionGallery;

TEST_F(SoilGallery, ShowsEveryForm)
{
    showEdition({registerLib, registerWeighing, registerStations, registerMasterdata, registerOffice, registerRoutines},
                [] {
                    registerSoil();
                    sysvar.weeg_versie = "grondrecyclage";
                });
}

} // namespace
} // namespace quendral

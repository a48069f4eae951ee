#include "editions/hovecht/register_hovecht.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/edition_gallery.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using HovechtGallery = EditionGallery;

TEST_F(HovechtGallery, ShowsEveryForm)
{
    showEdition({registerLib, registerWeighing, registerStations, registerMasterdata}, [] {
        registerHovecht();
        sysvar.weeg_versie = "Hovecht";
        sysvar.deelweeg = true;
    });
}

} // namespace
} // namespace quendral

/*
 * Has the shared gallery fixture show the forms of one edition: the common registrars are passed
 * as a list, and the callback adds the edition's own registrations and the two settings it runs
 * with.
 */
#include "editions/routines/register_routines.h"
#include "editions/rulvana/register_rulvana.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/ui/edition_gallery.h"
#include "weighing/register_weighing.h"

namespace quendral {
namespace {

using RulvanaGallery = EditionGallery;

TEST_F(RulvanaGallery, ShowsEveryForm)
{
    showEdition({registerLib, registerWeighing, registerStations, registerMasterdata}, [] {
        registerRoutines();
        registerRulvana();
        sysvar.weeg_versie = "Rulvana";
        sysvar.rulvana_kalk_klant = "000001";
    });
}

} // namespace
} // namespace quendral

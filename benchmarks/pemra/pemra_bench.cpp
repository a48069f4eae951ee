/*
 * Compares opening, painting and closing the edition's weighing form with the same for the core's
 * form. Everything is registered once beforehand, on a dossier with demo rows, and both forms run
 * under the same settings, so the ratio shows what the edition's form adds.
 */
#include "editions/pemra/form_names.h"
#include "editions/pemra/register_pemra.h"
#include "editions/routines/register_routines.h"
#include "figures.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "stations/register_stations.h"
#include "support/lib/test_dossier.h"
#include "ui/dialogs/desktop_interface.h"
#include "ui/forms.h"
#include "ui/style/style.h"
#include "weighing/form_names.h"
#include "weighing/register_weighing.h"

#include <QWidget>

namespace quendral {
namespace {

/// Opens a new weighing on indicator 1 as the station's button does, paints it and closes it.
void openAndClose(const FormRef& name)
{
    const std::unique_ptr<tmqform> form = createForm(name);
    showWithoutWaiting(*form, {true, 1});
    // `repaint` paints at once, where `update` would leave it to an event loop that does not run
    // here.
    form->window()->repaint();
    form->nvexit();
}

} // namespace

FIGURE(edition_open_vs_core)
{
    applyStyle();
    const TestDossier dossier(ShippedRows::Demo);
    // The interface is handed over by pointer, so this object has to outlive the forms opened
    // below.
    DesktopInterface desktop;
    setUserInterface(&desktop);
    registerLib();
    registerWeighing();
    registerMasterdata();
    registerStations();
    registerRoutines();
    registerPemra();
    sysvar.weeg_versie = "Pemra";
    bench::report("edition_open_vs_core", bench::ratio([] { openAndClose(forms::pemra_weeg_uitvoeren); },
                                                       [] { openAndClose(forms::qerna_weeg_uitvoeren); }));
}

} // namespace quendral

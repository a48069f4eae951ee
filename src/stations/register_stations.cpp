/*
 * Makes the windows, records and dialogs of the stations known by name, and then connects the
 * weighing cycle to the functions that talk to the operator. Some windows are listed here
 * directly; the other parts bring a register function of their own.
 */
#include "stations/register_stations.h"

#include "devices/form_names.h"
#include "stations/badges/badge_forms.h"
#include "stations/cycle/tcp_cycle.h"
#include "stations/form_names.h"
#include "stations/handover/buffer_forms.h"
#include "stations/kiosk/kiosk_form.h"
#include "stations/readers/readers.h"
#include "stations/records/records.h"
#include "stations/touch/touch.h"
#include "stations/windows/cycle_windows.h"
#include "stations/windows/indicator_choice.h"
#include "stations/windows/outputs_panel.h"
#include "stations/windows/station_window.h"
#include "stations/yard/yard.h"
#include "ui/form/form_registry.h"

namespace quendral {

void registerStations()
{
    // One window class serves three form names, each with 1 as its argument.
    registerForm<StationWindow>(forms::aanduider, {1});
    registerForm<StationWindow>(forms::aanduider_simple, {1});
    registerForm<StationWindow>(forms::aanduider_tcp, {1});
    registerForm<IndicatorChoice>(forms::commcent_aanduiders_selecteren);
    registerForm<OutputsPanel>(forms::aanduider_schema_outputs, {"Weegbrug 1", 1});
    // Needs a function to make it, because this panel is the same class as the one above but built
    // with switches off.
    registerForm(forms::tmqaanduideroutputs,
                 [] { return std::make_unique<OutputsPanel>(OutputsPanelKind{.switches = false}); },
                 {"Uitgangen aanduider 1", 1});
    registerReaderWindow();
    registerTcpReaderWindow();
    registerYardWindow();
    registerTouchWindow();
    registerIndicatorRecords();
    registerTouchDisplayRecords();
    registerReaderRecords();
    registerOutputsRecords();
    registerBadgeCard();
    registerOlderBadgeCards();
    registerBadgeDialogs();
    registerBadgeLogs();
    registerTimeZones();
    registerBufferForms();
    registerKiosk();

    // The cycle gets at these through variables, so they must be set before the first cycle is
    // made.
    makeStationCycle = makeUnattendedCycle;
    cycleServices.askOperator = askAboutWeights;
    cycleServices.tellOperator = tellOperator;
    cycleServices.restoreMainWindow = [] { restoreMainWindow(); };
}

} // namespace quendral

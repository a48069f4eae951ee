/*
 * Puts one display's station on the screen. Init takes the display number, layout builds the
 * TouchStation for it and binds two texts and the reset button to it, and a timer makes the window
 * read those texts again. The station lives inside the window and ends with unload.
 */
#include "devices/centre/device_names.h"
#include "devices/form_names.h"
#include "devices/forms/device_window.h"
#include "devices/hubs/gse.h"
#include "lib/interaction/messages.h"
#include "lib/settings/device_tables.h"
#include "stations/touch/touch.h"
#include "stations/touch/touch_station.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "TouchDisplay": what the cycle of one touch display does, the state of its line, and a reset.
class TouchWindow final : public DeviceWindow {
public:
    TouchWindow() : DeviceWindow("TouchDisplay") { windowing.closable = false; }

private:
    int TS = 0;
    std::optional<TouchStation> m_station;

    bool Init() override
    {
        // The number is checked before the base Init goes on, since the station is built with it
        // and keeps it as a constant.
        TS = parameter(1).integer();
        return checkDeviceNumber(TS, "Ongeldige touchdisplay") && DeviceWindow::Init();
    }

    Layout layout() override
    {
        // The lambdas below hold a reference into m_station, so it must not be emplaced again or
        // reset while they can still run.
        TouchStation& station = m_station.emplace(TS);
        station.onClose = [this] { nvexit(); };
        return Column{label([this] { return title(); }).named("heading").bold().onlyIf(isInDock()),
                      Across{shown("", [&station] { return station.statusText(); }).named("cyclus").stretch(),
                             button("RESET", [&station] { station.reset(); }).named("reset")},
                      shown("", [&station] { return translated(station.lineText); }).named("tsstatus")};
    }

    bool initvar() override
    {
        every(250ms, [] {}); // Each tick ends in a refresh.
        joinStack();
        return true;
    }

    void unload() override { m_station.reset(); }

    void refreshed() override
    {
        setTitle(QString("%1 : (OQ %2)").arg(touchDisplayName(TS)).arg(gse.touch.tscountcommands(TS)));
    }
};

} // namespace

void registerTouchWindow()
{
    registerForm<TouchWindow>(forms::touchdisplay, {1});
}

} // namespace quendral

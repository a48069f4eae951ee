#pragma once

#include "devices/centre/comm_centre.h"
#include "devices/forms/device_window.h"

namespace quendral {

/// The window of the communication centre, which lives as long as it is open. Its argument is a StationMode.
class CommcentForm final : public DeviceWindow {
public:
    /// It opens minimised among the forms: the dock is for what the operator watches.
    CommcentForm() : DeviceWindow("Controlecentrum aanduiders", false) {}

private:
    Layout layout() override;
    Layout lineGroup(const QString& title, LineView& view, const QStringList& names);
    Layout logGroup();
    /// Made once the window is in sight.
    Layout foldedAway(Layout group);
    bool Init() override;
    bool initvar() override;
    void closeRequested() override;
    void unload() override { m_centre.reset(); }

    CentrePanel m_panel;
    std::unique_ptr<CommCentre> m_centre;
};

/// True, after telling the user so, while a weighing screen is open: neither the centre nor the program may end then.
bool refusedForWeighingScreen();

} // namespace quendral

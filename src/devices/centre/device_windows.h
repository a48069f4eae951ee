#pragma once

#include <functional>
#include <vector>

namespace quendral {

enum class StationMode;

// Which window serves which device. They are opened by name, with the device's number as their argument, and close
// themselves when `commClosing` tells them.

/// The indicators to start: those in use that can be reached, less those that the user leaves out when asked.
std::vector<int> chooseIndicators();
/// The station of this polled indicator sends through the centre's main line.
bool stationUsesMainLine(int n);
/// Badge readers, these indicators, tag readers and touch displays.
void openDeviceWindows(const std::vector<int>& indicators, StationMode mode);

/// While it lives, the device windows open together, as the centre opens them: what each would read or write for
/// itself may be done once for all of them (whenDeviceWindowsOpen). It does that as it ends, before the event loop runs
/// again, so before any lane ticks.
class DeviceWindowsOpening {
public:
    DeviceWindowsOpening();
    DeviceWindowsOpening(const DeviceWindowsOpening&) = delete;
    DeviceWindowsOpening& operator=(const DeviceWindowsOpening&) = delete;
    ~DeviceWindowsOpening();
};

/// Whether device windows are opening together now.
bool openingDeviceWindows();
/// Has `work` done once the device windows that are opening together are open, in the order given; at once when none
/// are. There, a failure of one is told, and the others are still done.
void whenDeviceWindowsOpen(std::function<void()> work);

} // namespace quendral

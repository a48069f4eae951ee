#pragma once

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

} // namespace quendral

#pragma once

#include <QString>

namespace quendral {

// ports.ini in the program folder gives the device behind each port name, one a line: COM1=/dev/ttyUSB0.

/// The device of a port, read anew at each call. Raises PortError when the port is not listed.
QString deviceOfPort(const QString& port);

/// Lists a port, or gives it another device. The other lines stay as they are.
void setDeviceOfPort(const QString& port, const QString& device);

} // namespace quendral

#pragma once

#include <QString>

#include <optional>

namespace quendral {

// ports.ini in the program folder gives the device behind each port name, one a line: COM1=/dev/ttyUSB0.

/// The device of a port, read anew at each call. Raises PortError when the port is not listed.
QString deviceOfPort(const QString& port);

/// The device of a port, read anew at each call, or nothing when the port is not listed: for a name that may as well
/// be an address of its own.
std::optional<QString> listedDeviceOfPort(const QString& port);

/// Lists a port, or gives it another device in the place of the line that listed it. The other lines stay as they
/// are.
void setDeviceOfPort(const QString& port, const QString& device);

/// The line that lists a port, as it stands in ports.ini, or nothing when none does.
std::optional<QString> lineOfPort(const QString& port);

/// Undoes setDeviceOfPort(): where the port's line is still `written`, it becomes `earlier` again, or goes when the
/// port was not listed before. A line that someone changed in the meantime stays as it is.
void putBackPort(const QString& port, const QString& written, const std::optional<QString>& earlier);

} // namespace quendral

#pragma once

#include <QString>

#include <optional>

namespace quendral {

/// The program that holds a serial device by its lock file in the system's lock folder ("LCK..ttyUSB0", as minicom and
/// Qt write them), as "minicom (pid 4711)"; nothing when there is none, or when the program that wrote it has ended,
/// or when it is this one's. Qt's serial port takes over the lock of a live program that does not also hold the file
/// locked, as minicom's, once it is 30 seconds old, and one in the classic format at once: so this is asked before.
std::optional<QString> lockHolder(const QString& device);

} // namespace quendral

#pragma once

#include "platform/base/clock.h"

#include <QByteArray>

namespace quendral {

/// Writes bytes to a printer's device, such as /dev/usb/lp0, and gives up when it takes none for `patience`. It waits,
/// so call it from background work. Raises PortError.
void writeToDevice(const QString& device, QByteArrayView bytes, Milliseconds patience);

} // namespace quendral

#pragma once

namespace quendral {

/// The windows with which a technician looks at the communication of the site's devices without the centre: a
/// terminal on the weighing system's line, a TCP listener, the hub's message log, a serial port test and a TCP client.
void registerDiagnostics();

} // namespace quendral

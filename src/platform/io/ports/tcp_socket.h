#pragma once

#include "platform/io/ports/tcp_port.h"

#include <chrono>

namespace quendral {

/// How long an attempt to connect may take, as Qt's sockets give it, which the sites know from earlier versions.
inline constexpr std::chrono::milliseconds tcpConnectTimeout{30000};

/// A connection over the system's sockets, on the program's event loop. `connectTimeout` is shorter only in tests.
std::unique_ptr<TcpPort> makeSystemTcpPort(std::chrono::milliseconds connectTimeout = tcpConnectTimeout);
std::unique_ptr<TcpListener> makeSystemTcpListener();

} // namespace quendral

#pragma once

#include "devices/network/status_files.h"
#include "platform/base/clock.h"

#include <map>

namespace quendral {

/// Once a second: a server takes its clients' commands, and a client copies what its server published.
class NetworkExchange {
public:
    /// A server first discards the commands and registers of its last run.
    void start();

private:
    void tick();
    void serve();
    void follow();
    /// Runs `action` when the stamp is new or missing. False when it cannot be read.
    bool onChange(NetworkStamp kind, void (*action)());

    std::map<NetworkStamp, QByteArray> m_stamps;
    Timer CheckClientCommands{[this] { tick(); }};
};

} // namespace quendral

#pragma once

#include "platform/base/clock.h"
#include "stations/readers/access_check.h"

#include <optional>

namespace quendral {

/// Keeps an idle workstation answerable: carries out the orders of other workstations and the events that a lane has
/// deferred, for as long as it lives.
class MessageWatch {
public:
    /// It takes the badge desk's requests while it lives.
    MessageWatch();
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

private:
    void user_message_check();
    void countDown();

    /// The badge desk's last request, answered at the next tick.
    std::optional<DeskRequest> m_deskRequest;
    int m_ticksLeft = 0;
    Timer m_timer{[this] { user_message_check(); }};
};

/// Ends the program when `sysvar.shutdown_time` comes, after a countdown and a last chance to cancel.
class ShutdownWatch {
public:
    /// Notes the time of the log-in in `appl.startup_time`.
    ShutdownWatch();

private:
    void check_shutdown();

    int m_secondsLeft = 0;
    Timer m_timer{[this] { check_shutdown(); }};
};

} // namespace quendral

#pragma once

#include "platform/base/clock.h"

#include <optional>

namespace quendral {

/// The time that a wait may take, for a step that is looked at on every tick.
class Deadline {
public:
    /// Starts it, unless it runs already.
    void allow(Milliseconds time) { m_end = m_end.value_or(Clock::current().monotonic() + time); }
    bool isRunning() const { return m_end && !hasPassed(); }
    bool hasPassed() const { return m_end && Clock::current().monotonic() >= *m_end; }

private:
    std::optional<Milliseconds> m_end;
};

} // namespace quendral

#pragma once

#include "platform/base/clock.h"

#include <map>

namespace quendral {

/// A clock that moves only when told to. It is the current clock for as long as it lives.
class TestClock final : public Clock {
public:
    explicit TestClock(DateTime start = DateTime(Date(2026, 3, 10), 9, 30));
    ~TestClock() override;

    DateTime now() const override;
    Milliseconds monotonic() const override { return m_elapsed; }
    std::unique_ptr<Alarm> wakeAfter(Milliseconds delay, std::function<void()> ring) override;

    /// Lets time pass, ringing each alarm at its moment.
    void advance(Milliseconds span);
    /// Lets time pass until the condition holds. False when it does not within the limit.
    bool advanceUntil(const std::function<bool()>& condition, Milliseconds limit = 60s);
    /// Sets the wall clock, as a user or summer time does; no time passes.
    void setNow(DateTime moment);

private:
    /// By moment, then in the order they were set.
    using Alarms = std::map<std::pair<Milliseconds, quint64>, std::function<void()>>;
    struct Pending;

    bool ringNext(Milliseconds until);

    Clock* m_replaced;
    DateTime m_wallAtStart;
    Milliseconds m_elapsed{};
    quint64 m_alarmsSet = 0;
    std::shared_ptr<Alarms> m_alarms = std::make_shared<Alarms>();
};

} // namespace quendral

#pragma once

#include "platform/base/date.h"

#include <chrono>
#include <functional>
#include <memory>

namespace quendral {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

/// The time of day, the time that has passed, and wake-up calls. Tests put a TestClock in its place.
class Clock {
public:
    /// A pending wake-up call; destroying it cancels the call.
    struct Alarm {
        virtual ~Alarm() = default;
    };

    virtual ~Clock() = default;

    /// The wall clock, which jumps when it is set and when summer time begins or ends.
    virtual DateTime now() const = 0;
    /// Never jumps: for delays and time-outs.
    virtual Milliseconds monotonic() const = 0;
    /// Calls `ring` once, after `delay`. It may destroy its own alarm.
    [[nodiscard]] virtual std::unique_ptr<Alarm> wakeAfter(Milliseconds delay, std::function<void()> ring) = 0;

    Date today() const { return now().date(); }

    /// The program's clock: the system's, unless another is installed.
    static Clock& current();
    /// Makes `clock` the current one (null: the system's) and returns the one it replaces.
    static Clock* install(Clock* clock);
};

/// The current clock's time and day.
DateTime now();
Date today();

/// Calls a function after a delay or at intervals. A tick never starts while the one before it still runs, may stop,
/// restart or destroy its timer, and has what it raises passed to reportFailure().
class Timer {
public:
    explicit Timer(std::function<void()> tick, Clock& clock = Clock::current());
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void start(Milliseconds interval);
    void startOnce(Milliseconds delay);
    void stop();
    bool isActive() const;
    Milliseconds interval() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace quendral

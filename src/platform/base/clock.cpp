#include "platform/base/clock.h"

#include "platform/base/log.h"

#include <ctime>

#include <QTimer>

#include <utility>

namespace quendral {
namespace {

class SystemClock final : public Clock {
public:
    /// The local time of a second is worked out once: a save asks for it many times, and each time costs the time
    /// zone's rules. Those are asked again at each new second, so that a change of the system's zone is seen.
    DateTime now() const override
    {
        thread_local std::time_t second = -1;
        thread_local DateTime local;
        if (const std::time_t current = std::time(nullptr); current != second) {
            // From the second itself: the way back from a local time to the second would ask the zone once more.
            second = current;
            local = DateTime(QDateTime::fromSecsSinceEpoch(current));
        }
        return local;
    }

    Milliseconds monotonic() const override
    {
        return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }

    std::unique_ptr<Alarm> wakeAfter(Milliseconds delay, std::function<void()> ring) override
    {
        auto alarm = std::make_unique<QtAlarm>();
        alarm->timer.setSingleShot(true);
        alarm->timer.setTimerType(Qt::PreciseTimer);
        alarm->timer.callOnTimeout(std::move(ring));
        alarm->timer.start(std::max(delay, 0ms));
        return alarm;
    }

private:
    struct QtAlarm : Alarm {
        QTimer timer;
    };
};

Clock* installedClock = nullptr;

} // namespace

Clock& Clock::current()
{
    static SystemClock system;
    return installedClock ? *installedClock : system;
}

Clock* Clock::install(Clock* clock)
{
    return std::exchange(installedClock, clock);
}

DateTime now()
{
    return Clock::current().now();
}

Date today()
{
    return Clock::current().today();
}

/// Shared with the running tick, which may outlive the timer.
struct Timer::State : std::enable_shared_from_this<State> {
    State(std::function<void()> tick, Clock& clock) : tick(std::move(tick)), clock(clock) {}

    void start(Milliseconds delay, bool repeating)
    {
        interval = delay;
        repeats = repeating;
        active = true;
        due = clock.monotonic() + delay;
        if (!ticking)
            arm();
    }

    void arm()
    {
        alarm = clock.wakeAfter(due - clock.monotonic(), [this] { shared_from_this()->ring(); });
    }

    void ring()
    {
        active = repeats;
        due = clock.monotonic() + std::max(interval, 1ms);
        ticking = true;
        guarded(tick);
        ticking = false;
        if (active)
            arm();
    }

    std::function<void()> tick;
    Clock& clock;
    std::unique_ptr<Clock::Alarm> alarm;
    Milliseconds interval{};
    Milliseconds due{};
    bool repeats = false;
    bool active = false;
    bool ticking = false;
};

Timer::Timer(std::function<void()> tick, Clock& clock) : m_state(std::make_shared<State>(std::move(tick), clock)) {}

Timer::~Timer()
{
    stop();
}

void Timer::start(Milliseconds interval)
{
    m_state->start(interval, true);
}

void Timer::startOnce(Milliseconds delay)
{
    m_state->start(delay, false);
}

void Timer::stop()
{
    m_state->active = false;
    m_state->alarm.reset();
}

bool Timer::isActive() const
{
    return m_state->active;
}

Milliseconds Timer::interval() const
{
    return m_state->interval;
}

} // namespace quendral

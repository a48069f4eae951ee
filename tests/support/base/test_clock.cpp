/*
 * Keeps elapsed time and a wall-clock offset apart, and moves time from alarm to alarm when a test
 * advances it. Setting an alarm files it in a shared map, from which it goes when it rings or its
 * handle is destroyed.
 */
#include "support/base/test_clock.h"

namespace quendral {

using std::chrono::seconds;

// Shares ownership of the map, so a handle may outlive the clock. Erasing the key of an alarm that
// has rung does nothing.
struct TestClock::Pending final : Alarm {
    Pending(std::shared_ptr<Alarms> alarms, Alarms::key_type key) : alarms(std::move(alarms)), key(key) {}
    ~Pending() override { alarms->erase(key); }

    std::shared_ptr<Alarms> alarms;
    Alarms::key_type key;
};

TestClock::TestClock(DateTime start) : m_replaced(install(this)), m_wallAtStart(start) {}

TestClock::~TestClock()
{
    install(m_replaced);
}

DateTime TestClock::now() const
{
    return m_wallAtStart + std::chrono::floor<seconds>(m_elapsed);
}

void TestClock::setNow(DateTime moment)
{
    // Set to 12:00:00 after 1.5 s, the start becomes 11:59:59 and now() gives 12:00:00.
    m_wallAtStart = moment - std::chrono::floor<seconds>(m_elapsed);
}

std::unique_ptr<Clock::Alarm> TestClock::wakeAfter(Milliseconds delay, std::function<void()> ring)
{
    const Alarms::key_type key{m_elapsed + std::max(delay, 0ms), ++m_alarmsSet};
    m_alarms->emplace(key, std::move(ring));
    return std::make_unique<Pending>(m_alarms, key);
}

void TestClock::advance(Milliseconds span)
{
    advanceUntil([] { return false; }, span);
}

bool TestClock::advanceUntil(const std::function<bool()>& condition, Milliseconds limit)
{
    const Milliseconds end = m_elapsed + limit;
    while (!condition()) {
        if (!ringNext(end)) {
            m_elapsed = std::max(m_elapsed, end);
            return condition();
        }
    }
    return true;
}

bool TestClock::ringNext(Milliseconds until)
{
    if (m_alarms->empty() || m_alarms->begin()->first.first > until)
        return false;
    // Taken out before it rings, since the callback may set or drop alarms.
    const auto alarm = m_alarms->extract(m_alarms->begin());
    m_elapsed = std::max(m_elapsed, alarm.key().first);
    alarm.mapped()();
    return true;
}

} // namespace quendral

/*
 * Two timers watch over a logged-in workstation. One looks every two seconds for a badge request
 * or an order left by another copy; the other compares the clock with the shutdown time each
 * minute. Both count down with notices before closing, and end in a timed question that closes the
 * program unless somebody cancels.
 */
#include "app/presence/watches.h"

#include "app/form_names.h"
#include "app/presence/presence.h"
#include "app/presence/timed_message.h"
#include "lib/appl/appl.h"
#include "lib/dates/time_of_day.h"
#include "lib/settings/sysvar.h"
#include "stations/form_names.h"
#include "stations/readers/access_check.h"

namespace quendral {
namespace {

constexpr auto messageInterval = 2s;
constexpr auto countdown = 30s;

/// What the badge-state dialog answers.
enum class BadgeAnswer { Vrij = 1, Wegen = 2, Continu = 3 };

/// Answers the badge desk: a card that it cannot use is entered at once; of another, its state is asked first.
void user_message_event(const DeskRequest& request)
{
    if (request.kind == DeskRequest::Kind::Enter) {
        openForm(forms::touchscreen_badge_ingave, {request.badge});
        return;
    }
    const auto state = static_cast<BadgeAnswer>(runForm(forms::badgestatusopvragen, {request.badge}).integer());
    if (state == BadgeAnswer::Wegen || state == BadgeAnswer::Continu)
        openForm(forms::touchscreen_badge_ingave, {request.badge});
}

void announceEnd(std::chrono::seconds left)
{
    showNotice(translated("Programma zal binnen %1 seconden worden afgesloten").arg(left.count()));
}

bool endsAfter(std::chrono::seconds lastChance)
{
    return goesOnAfter(lastChance, translated("programma wordt afgesloten"));
}

QString timeOfDay()
{
    return now().time().toString("HH:mm");
}

bool isShutdownDue()
{
    const Decimal due = Uur2Min(sysvar.shutdown_time);
    // A time that converts to 0 switches this off. With 22:00 set, a log-in at 18:00 ends from
    // 22:00 on, but one at 23:00 is left running.
    return due > 0 && Uur2Min(appl.startup_time) <= due && Uur2Min(timeOfDay()) >= due;
}

} // namespace

MessageWatch::MessageWatch()
{
    deskRequested = [this](const DeskRequest& request) { m_deskRequest = request; };
    m_timer.start(messageInterval);
}

MessageWatch::~MessageWatch()
{
    // The handler captures `this`, so it must not outlive the watch.
    deskRequested = [](const DeskRequest&) {};
}

void MessageWatch::user_message_check()
{
    // Emptied before it is answered, so that no later tick answers the same request again.
    if (const auto request = std::exchange(m_deskRequest, std::nullopt))
        user_message_event(*request);
    // No order is taken during a countdown; one that arrives waits in its file.
    if (m_ticksLeft > 0)
        return countDown();

    const QString order = takeOrder();
    if (order.startsWith(quitOrder)) {
        // 30 s at 2 s a tick makes 15 ticks.
        m_ticksLeft = countdown / messageInterval;
        announceEnd(countdown);
    } else if (order.startsWith(showOrder)) {
        tellFor(30s, order.mid(showOrder.size()));
    }
}

void MessageWatch::countDown()
{
    if (--m_ticksLeft > 0)
        announceEnd(m_ticksLeft * messageInterval);
    else if (endsAfter(5s))
        appl.Destroy();
}

ShutdownWatch::ShutdownWatch()
{
    appl.startup_time = timeOfDay();
    m_timer.start(60s);
}

void ShutdownWatch::check_shutdown()
{
    // A countdown that has begun goes on, also past midnight.
    if (m_secondsLeft == 0) {
        if (isShutdownDue()) {
            m_secondsLeft = countdown.count();
            // From checks each minute to ticks of a second, so that `m_secondsLeft` counts real
            // seconds.
            m_timer.start(1s);
        }
        return;
    }
    if (--m_secondsLeft > 0)
        return announceEnd(std::chrono::seconds(m_secondsLeft));

    // Stopped before the question: whoever cancels is not asked again by this watch.
    m_timer.stop();
    if (endsAfter(20s)) {
        closeAllForms();
        appl.Destroy();
    }
}

} // namespace quendral

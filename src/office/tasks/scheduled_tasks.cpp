/*
 * Works out when scheduled tasks are due and starts those whose moment has passed.
 * `autoevents_taken` walks the tasks, and `nextTaskRun` repeats `taskStepAfter` until the moment
 * lies in the future.
 */
#include "office/tasks/scheduled_tasks.h"

#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/taken.h"

namespace quendral {

std::optional<DateTime> taskStepAfter(DateTime planned, int interval, const QString& unit)
{
    if (interval < 1)
        return std::nullopt;
    const QString code = unit.trimmed().toUpper();
    if (code == TaskUnit::Months)
        return DateTime(planned.date().addMonths(interval), planned.hour(), planned.minute(), planned.second());
    if (code == TaskUnit::Days)
        return planned + std::chrono::hours(24 * interval);
    if (code == TaskUnit::Hours)
        return planned + std::chrono::hours(interval);
    if (code == TaskUnit::Minutes)
        return planned + std::chrono::minutes(interval);
    return std::nullopt;
}

std::optional<DateTime> nextTaskRun(const Taken& task, DateTime now)
{
    std::optional<DateTime> next = task.tk_uitvoeren_op;
    // A task planned at 08:00 every 15 minutes and seen at 08:40 steps over 08:15 and 08:30 to
    // 08:45. A moment equal to `now` is passed over too, and a missing step ends the loop.
    while (next && *next <= now)
        next = taskStepAfter(*next, task.tk_interval, task.tk_interval_eenheid);
    return next;
}

QString taskRefusal(const Taken& task)
{
    // An interval of 0 counts as not filled in; a negative one gets the second message.
    if (isBlank(task.tk_type) || task.tk_interval == 0 || isBlank(task.tk_interval_eenheid) ||
        task.tk_uitvoeren_op.isEmpty())
        return translated("Niet alle taakgegevens werden ingevuld");
    if (task.tk_interval < 1)
        return translated("Het interval moet minstens 1 zijn");
    return {};
}

void autoevents_taken(const std::function<void(const QString& type)>& start)
{
    for (Taken task : Cursor<Taken>().all()) {
        if (task.tk_uitschakelen || task.tk_uitvoeren_op.isEmpty() || !(task.tk_uitvoeren_op < now()))
            continue;
        auto lock = Lock::tryTake(task);
        // Another workstation runs it, or ran it since.
        if (!lock || !reread(task) || task.tk_uitschakelen || task.tk_uitvoeren_op.isEmpty() ||
            !(task.tk_uitvoeren_op < now()))
            continue;
        const auto next = nextTaskRun(task, now());
        if (!next) {
            logError(QString("Scheduled task %1 has no interval and is not run").arg(task.tk_code));
            continue;
        }
        // Stored before the start, so a run that fails is not tried again until its next moment.
        // The lock is released first as well, so the row is not held during a long run.
        task.tk_uitvoeren_op = *next;
        update(task);
        lock->release();
        start(task.tk_type.trimmed().toUpper());
    }
}

} // namespace quendral

/*
 * Counts a job's open tasks and calls those who wait when the last one ends.
 */
#include "weighing/rules/job.h"

#include "lib/interaction/errors.h"
#include "platform/base/log.h"

namespace quendral {

Job::Task Job::addTask() const
{
    ++m_state->openTasks;
    // The deleter runs when the task's last copy goes. It frees nothing but counts down, and
    // keepAlive holds the state even when the job is gone.
    return Task({m_state.get(), [keepAlive = m_state](State* state) {
                     if (--state->openTasks == 0) {
                         // The list is emptied first, so a call may register another.
                         for (const auto& call : std::exchange(state->whenDone, {}))
                             call(state->failures);
                     }
                 }});
}

void Job::whenDone(std::function<void(const QStringList& failures)> call) const
{
    if (isDone())
        call(m_state->failures);
    else
        m_state->whenDone.push_back(std::move(call));
}

void Job::Task::fail(const std::exception& failure) const
{
    m_state->failures << errorText(failure);
    reportFailure(failure);
}

bool Job::Task::attempt(const std::function<void()>& step) const
{
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        fail(failure);
        return false;
    }
}

} // namespace quendral

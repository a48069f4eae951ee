#include "weighing/rules/job.h"

#include "lib/interaction/errors.h"
#include "platform/base/log.h"

namespace quendral {

Job::Task Job::addTask() const
{
    ++m_state->openTasks;
    return Task({m_state.get(), [keepAlive = m_state](State* state) { --state->openTasks; }});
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

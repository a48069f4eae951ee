#include "weighing/rules/tickets/print_queue.h"

#include "devices/hubs/prt.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"

namespace quendral {
namespace {

/// Each has its own timer, so that a printer that is stuck holds up no other.
struct PrintQueue : std::enable_shared_from_this<PrintQueue> {
    /// A task that is let go counts as done: those still waiting are noted as not printed, so that their tickets stay
    /// due.
    ~PrintQueue()
    {
        for (const Waiting& ticket : waiting)
            ticket.task.noteFailure(translated("Het ticket werd niet afgedrukt"));
    }

    void tick();

    struct Waiting {
        Job::Task task;
        PrintStep step;
        bool begun = false;
    };
    std::deque<Waiting> waiting;
    Timer timer{[this] { tick(); }};
};

std::map<QString, std::shared_ptr<PrintQueue>> queues;

void PrintQueue::tick()
{
    // A step may run the event loop, in which the queues can be dropped.
    const auto keepAlive = shared_from_this();
    Waiting& ticket = waiting.front();
    bool ended = true;
    if (ticket.task.isWithdrawn() && !ticket.begun)
        ticket.task.noteFailure(translated("Het ticket werd niet afgedrukt"));
    else
        ticket.begun = ticket.task.attempt([&ended, &step = ticket.step] { ended = step(); });
    if (ended)
        waiting.pop_front();
    if (waiting.empty())
        std::erase_if(queues, [this](const auto& queue) { return queue.second.get() == this; });
    prt.TicketOK = queues.empty();
}

} // namespace

std::function<void(std::exception_ptr)> BackgroundOutcome::receiver() const
{
    return [slot = m_failure](std::exception_ptr failure) { *slot = failure; };
}

bool BackgroundOutcome::hasEnded() const
{
    if (const std::exception_ptr failure = m_failure->value_or(nullptr))
        std::rethrow_exception(failure);
    return m_failure->has_value();
}

void queueTicket(const QString& printer, Job::Task task, PrintStep step)
{
    auto& queue = queues[printer];
    if (!queue) {
        queue = std::make_shared<PrintQueue>();
        queue->timer.start(20ms);
    }
    queue->waiting.push_back({std::move(task), std::move(step)});
    prt.TicketOK = false;
}

void dropQueuedTickets()
{
    for (const auto& [printer, queue] : std::exchange(queues, {}))
        logError(QString("%1 tickets for %2 were not printed").arg(queue->waiting.size()).arg(printer));
    prt.TicketOK = true;
}

} // namespace quendral

#pragma once

#include "weighing/rules/job.h"

namespace quendral {

/// Takes a ticket one step further, without waiting; true when it has been printed. It raises to give up.
using PrintStep = std::function<bool()>;

/// How background work has ended, for a step to ask.
class BackgroundOutcome {
public:
    /// To be called with what the work raised, or null.
    std::function<void(std::exception_ptr)> receiver() const;
    /// False while the work runs; raises what it raised.
    bool hasEnded() const;

private:
    using Failure = std::optional<std::exception_ptr>;
    std::shared_ptr<Failure> m_failure = std::make_shared<Failure>();
};

/// Calls `step` from the printer's own timer, once the tickets before it in that printer's queue have ended. The task
/// is held for as long. `prt.TicketOK` says whether all queues are empty.
void queueTicket(const QString& printer, Job::Task task, PrintStep step);

/// Gives up, and logs, the tickets that are still queued: before a dossier closes.
void dropQueuedTickets();

} // namespace quendral

/*
 * Runs the start's steps in listed order on the main thread, while workers and steps begun aside
 * go on beside it. Every step ends through settle() or leaveOut(), which set its state, fulfil its
 * future and wake the main thread. One mutex guards the states and the kept failure, and is
 * released while a step does its work. A failure is kept until the screen is up and then said by
 * the main thread, after which no further step begins.
 */
#include "app/start_plan.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace quendral {

StartPlan::StartPlan(std::vector<StartStep> steps, Options options)
    : m_entries(steps.size()), m_options(options), m_threads(std::ranges::count(steps, Runs::Worker, &StartStep::runs))
{
    for (std::size_t index = 0; index < steps.size(); ++index) {
        Entry& entry = m_entries[index];
        entry.step = std::move(steps[index]);
        // Looking only among the entries before this one rules out steps that wait for each other
        // in a circle, and lets settle() find what waits in one forward pass.
        for (const std::string_view name : entry.step.after)
            entry.after.push_back(indexOf(name, index));
        const bool runsAside = entry.step.runs == Runs::Aside;
        if (!entry.step.during.empty())
            entry.during = indexOf(entry.step.during, index);
        if (runsAside != bool(entry.step.begin) || runsAside == bool(entry.step.work) ||
            (!entry.step.during.empty() && entry.step.runs != Runs::Main))
            throw std::logic_error("the start's step " + std::string(entry.step.name) + " is not one of its kind");
        entry.ended = entry.ending.get_future().share();
    }
    if (!m_options.screen.empty())
        indexOf(m_options.screen, m_entries.size());
}

StartPlan::~StartPlan()
{
    // A step begun aside tells its end to the plan, which must outlive it.
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !isRunning(); });
}

bool StartPlan::run()
{
    // The index stays put when runHere() gives way to a failure; sayKeptFailure() then sets
    // m_said, which ends the loop. Only this thread writes m_said, so it is read here without the
    // lock.
    for (std::size_t index = 0; index < m_entries.size() && !m_said;) {
        const Entry& entry = m_entries[index];
        if (!entry.step.during.empty()) {
            index = runDuring(index);
        } else if (entry.step.runs == Runs::Worker) {
            reach(index++);
        } else if (runHere(index)) {
            if (entry.step.name == m_options.screen) {
                const std::scoped_lock lock(m_mutex);
                // Set also when the screen's own step failed or was left out, so that the failure
                // kept by then can still be said.
                m_screenUp = true;
            }
            ++index;
        }
        sayKeptFailure();
    }
    // A worker's failure that no step waited for.
    sayKeptFailure();
    return !m_said;
}

std::shared_future<void> StartPlan::ended(std::string_view step) const
{
    return m_entries[indexOf(step, m_entries.size())].ended;
}

std::size_t StartPlan::indexOf(std::string_view name, std::size_t before) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.begin() + before,
                                    [&](const Entry& e) { return e.step.name == name; });
    if (found == m_entries.begin() + before)
        throw std::logic_error("the start has no step " + std::string(name) + " before where it is named");
    return found - m_entries.begin();
}

// Like the other state queries below, expects the caller to hold m_mutex.
bool StartPlan::isSettled(std::size_t index) const
{
    const State state = m_entries[index].state;
    return state != State::Waiting && state != State::Running;
}

bool StartPlan::isReady(const Entry& entry) const
{
    return std::ranges::all_of(entry.after, [this](std::size_t index) { return isSettled(index); });
}

bool StartPlan::canRun(const Entry& entry) const
{
    return !m_said && std::ranges::all_of(entry.after,
                                          [this](std::size_t index) { return m_entries[index].state == State::Done; });
}

bool StartPlan::isRunning() const
{
    return std::ranges::any_of(m_entries, [](const Entry& entry) { return entry.state == State::Running; });
}

bool StartPlan::mustSay() const
{
    return m_kept && m_screenUp && !m_said;
}

std::optional<std::size_t> StartPlan::settle(std::size_t index, std::exception_ptr failure, bool mayContinue)
{
    std::vector<std::size_t> begun;
    {
        const std::scoped_lock lock(m_mutex);
        Entry& entry = m_entries[index];
        // A step aside may tell its end and then throw from `begin`. A second set_value() on its
        // promise would throw, so the first end counts.
        if (isSettled(index))
            return std::nullopt;
        const bool kept = failure && entry.step.failure == Said::OnScreen;
        entry.state = kept ? State::Failed : State::Done;
        if (kept && !m_kept)
            m_kept = failure;
        entry.ending.set_value();
        // What waits for a step is listed after it, so one pass finds also what waits for a step left out here.
        for (std::size_t next = index + 1; next < m_entries.size(); ++next) {
            Entry& waiting = m_entries[next];
            if (waiting.step.runs != Runs::Worker || !waiting.reached || waiting.state != State::Waiting ||
                !isReady(waiting))
                continue;
            if (canRun(waiting)) {
                // Marked under the lock, before it has a thread: nobody else can begin it too, and
                // the destructor waits for it from here on.
                waiting.state = State::Running;
                begun.push_back(next);
            } else {
                leaveOut(waiting);
            }
        }
        m_changed.notify_all();
    }
    std::optional<std::size_t> continued;
    for (const std::size_t next : begun) {
        // When a worker's step frees three others, the first goes on in this thread and two get
        // threads; after a step on the main thread or aside, all three get threads.
        if (mayContinue && !continued)
            continued = next;
        else
            startWorker(next);
    }
    return continued;
}

// Expects m_mutex to be held. The future becomes ready without an error, as for a step that ran.
void StartPlan::leaveOut(Entry& entry)
{
    entry.state = State::LeftOut;
    entry.ending.set_value();
    m_changed.notify_all();
}

void StartPlan::startWorker(std::size_t index)
{
    m_threads.begin([this, index] { work(index); });
}

void StartPlan::work(std::size_t index)
{
    for (std::optional<std::size_t> next = index; next;) {
        std::exception_ptr failure;
        try {
            m_entries[*next].step.work();
        } catch (...) {
            failure = std::current_exception();
        }
        next = settle(*next, failure, true);
    }
}

void StartPlan::reach(std::size_t index)
{
    Entry& entry = m_entries[index];
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the same lock as the check for readiness: either this call begins the step or
        // the settle() that ends the last of what it waits for does, never both or neither.
        entry.reached = true;
        // Otherwise whoever ends the last of what it waits for begins it.
        if (!isReady(entry))
            return;
        if (!canRun(entry)) {
            leaveOut(entry);
            return;
        }
        entry.state = State::Running;
    }
    startWorker(index);
}

bool StartPlan::runHere(std::size_t index)
{
    std::unique_lock lock(m_mutex);
    const Entry& entry = m_entries[index];
    m_changed.wait(lock, [&] { return isReady(entry) || mustSay(); });
    if (mustSay())
        return false;
    runNow(lock, index);
    return true;
}

// Called and left with the lock held, but lets it go while the step works, so other states may
// have changed on return.
void StartPlan::runNow(std::unique_lock<std::mutex>& lock, std::size_t index)
{
    Entry& entry = m_entries[index];
    if (!canRun(entry)) {
        leaveOut(entry);
        return;
    }
    entry.state = State::Running;
    // Workers need the mutex to end their steps, and `begin` may call back at once on this thread:
    // settle() would then deadlock on a lock still held here.
    lock.unlock();
    std::exception_ptr failure;
    try {
        if (entry.step.runs == Runs::Aside)
            entry.step.begin([this, index] { settle(index, nullptr, false); });
        else
            entry.step.work();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || entry.step.runs != Runs::Aside)
        settle(index, failure, false);
    lock.lock();
}

std::size_t StartPlan::runDuring(std::size_t first)
{
    const std::size_t watched = m_entries[first].during;
    std::size_t end = first;
    // With steps 4 and 5 listed during step 2, and step 6 during none, `first` 4 gives `end` 6.
    while (end < m_entries.size() && m_entries[end].step.runs == Runs::Main && !m_entries[end].step.during.empty() &&
           m_entries[end].during == watched)
        ++end;
    const auto members = std::span(m_entries).subspan(first, end - first);
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (mustSay())
            return end;
        // Searched from the first member each round, so of several that are ready the earliest
        // listed runs, even if the watched step has just ended.
        const auto ready =
            std::ranges::find_if(members, [this](const Entry& e) { return e.state == State::Waiting && isReady(e); });
        if (ready != members.end()) {
            runNow(lock, first + (ready - members.begin()));
            continue;
        }
        if (std::ranges::none_of(members, [](const Entry& e) { return e.state == State::Waiting; }))
            return end;
        if (isSettled(watched))
            break;
        m_changed.wait(lock);
    }
    // What is left waits for a step that is still going, and is done where it is needed.
    for (Entry& member : members) {
        if (member.state == State::Waiting)
            leaveOut(member);
    }
    return end;
}

void StartPlan::sayKeptFailure()
{
    std::exception_ptr failure;
    {
        const std::scoped_lock lock(m_mutex);
        if (!mustSay())
            return;
        failure = m_kept;
        m_said = true;
    }
    // Said without the lock, so that workers can end their steps while the error box is open;
    // m_said, set before, keeps them from beginning others.
    m_options.say(failure);
}

} // namespace quendral

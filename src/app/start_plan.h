#pragma once

#include "platform/base/background.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace quendral {

/// Where a step of the start runs.
enum class Runs {
    /// On the main thread, in the order of the plan.
    Main,
    /// On a worker. A worker whose step is done goes on with the next step that waited for it; the main thread begins
    /// a new one.
    Worker,
    /// Begun on the main thread, and finished by a worker that the step's own module starts, which tells its end.
    Aside,
};

/// Where the failure of a step is said.
enum class Said {
    /// On screen, in an error box that also goes into the log, once the plan's screen is up. Then the start ends.
    OnScreen,
    /// Not by the start: whoever needs the step's result fails again where it uses it, and says so there. For the
    /// plan the step is done.
    WhereUsed,
};

struct StartStep {
    std::string_view name;
    Runs runs = Runs::Main;
    /// The steps that it waits for, each listed before it. It is left out when one of them failed or was left out.
    std::vector<std::string_view> after = {};
    /// For a step on the main thread that is worth doing only while this one goes on, such as what a window needs
    /// while the dossier is read: it runs as soon as what it waits for is done, if that is before this step ends, and
    /// is otherwise left to where it is needed. Such steps that follow each other run in the order that they become
    /// ready.
    std::string_view during = {};
    Said failure = Said::OnScreen;
    /// What a step on the main thread or a worker does.
    std::function<void()> work = {};
    /// What begins a step that runs aside; it is given what to call once the step has ended, from any thread.
    std::function<void(std::function<void()> ended)> begin = {};
};

/// The start as a list of steps, each with what it waits for, where it runs and where its failure is said. The main
/// thread takes the steps in the order listed; a worker's step is begun once the main thread has come to it and what it
/// waits for is done. Whoever ends a step wakes the main thread, which waits for nothing else.
class StartPlan {
public:
    struct Options {
        /// The step after which a failure can be said on screen. Those before are kept until then.
        std::string_view screen;
        /// Says a failure on screen.
        std::function<void(std::exception_ptr)> say;
    };

    /// Raises std::logic_error on a step that waits for one that is not listed before it.
    StartPlan(std::vector<StartStep> steps, Options options);
    /// Waits for the workers, and for the threads that beginThread() began meanwhile.
    ~StartPlan();
    StartPlan(const StartPlan&) = delete;
    StartPlan& operator=(const StartPlan&) = delete;

    /// Runs the steps; false when a failure was said.
    bool run();
    /// Ready once the step has ended, in whichever way.
    std::shared_future<void> ended(std::string_view step) const;

private:
    enum class State { Waiting, Running, Done, Failed, LeftOut };
    struct Entry {
        StartStep step;
        std::vector<std::size_t> after;
        std::size_t during = 0;
        State state = State::Waiting;
        /// A worker's step that the main thread has come to.
        bool reached = false;
        std::promise<void> ending;
        std::shared_future<void> ended;
    };

    std::size_t indexOf(std::string_view name, std::size_t before) const;
    bool isSettled(std::size_t index) const;
    bool isReady(const Entry& entry) const;
    bool canRun(const Entry& entry) const;
    bool isRunning() const;
    bool mustSay() const;
    /// Ends a step, and begins the workers' steps that waited for it. The first of those goes on on this thread when
    /// `mayContinue`, and is returned; the others have threads of their own.
    std::optional<std::size_t> settle(std::size_t index, std::exception_ptr failure, bool mayContinue);
    void leaveOut(Entry& entry);
    void startWorker(std::size_t index);
    void work(std::size_t index);
    /// Runs a step on the main thread, or begins it aside; false when it waits for a failure that is to be said.
    bool runHere(std::size_t index);
    void runNow(std::unique_lock<std::mutex>& lock, std::size_t index);
    /// Runs the steps that go on during the same step from `first` on, and returns the index after them.
    std::size_t runDuring(std::size_t first);
    void reach(std::size_t index);
    void sayKeptFailure();

    std::vector<Entry> m_entries;
    Options m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::exception_ptr m_kept;
    bool m_screenUp = false;
    bool m_said = false;
    /// Makes the workers, so that the main thread never waits while a thread is made. Made with the plan, before any
    /// step loads a library, with a thread ready for each step on a worker, and ended first: it waits for the workers.
    ThreadMaker m_threads;
};

} // namespace quendral

#pragma once

#include "platform/base/clock.h"

#include <QByteArray>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace quendral {

/// Runs `work` on a worker thread, then `done` on the main thread with what it raised, or null. The work must touch no
/// application state: give it copies.
void runInBackground(std::function<void()> work, std::function<void(std::exception_ptr)> done);

/// Runs `work` on a worker thread and keeps timers and painting going until it ends; raises what it raised. For a user
/// action that needs the result. Never for a tick or inside a transaction.
void awaitInBackground(std::function<void()> work);

/// The same waiting, for background work that was started otherwise.
void processEventsUntil(const std::function<bool()>& ended);

/// Waits until all background work has ended and its `done` has run: at shutdown, and in tests.
void finishBackgroundWork();

/// Makes finishBackgroundWork() wait for work that runs otherwise, such as in another process, while it lives.
class BackgroundWork {
public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
};

/// Makes threads for a thread that must not wait while one is made. Making a thread takes the dynamic loader's lock,
/// which a thread that loads a library holds for milliseconds; the maker's own thread is made at once, and makes the
/// others as they are asked for. While it lives, beginThread() has its threads made by it.
///
/// A thread that the maker made waits a moment for more work once its own is done, and so does each of the `ready`
/// threads that it makes at once, before anything has asked for them: work that is begun while a library is loaded
/// then starts at once on one of those, rather than once the loader lets the maker make a thread. So a work must not
/// change what belongs to its thread, such as its priority or its name. Those threads, woken for work, wait for their
/// turn rather than stop the thread that runs on their core, mostly the one that began the work.
class ThreadMaker {
public:
    explicit ThreadMaker(std::size_t ready = 0);
    /// Waits for every work that it was asked to begin, and for its threads.
    ~ThreadMaker();
    ThreadMaker(const ThreadMaker&) = delete;
    ThreadMaker& operator=(const ThreadMaker&) = delete;

    /// Begins `work`, which raises nothing, on a thread of its own.
    void begin(std::function<void()> work);
    /// Does `work`, which raises nothing and is short, such as handing work to a pool that may make a thread for it,
    /// on the maker's own thread.
    void hand(std::function<void()> work);

    /// The maker that lives, or null.
    static ThreadMaker* living();

private:
    void make();
    /// What a thread that the maker made does: the works that are begun, until none comes for a while.
    void serve();

    std::mutex m_mutex;
    /// Wakes the maker.
    std::condition_variable m_changed;
    /// Wakes the threads that wait for work.
    std::condition_variable m_begun;
    /// What the maker does on its own thread.
    std::deque<std::function<void()>> m_handed;
    /// The works begun that no thread has taken yet.
    std::deque<std::function<void()>> m_works;
    /// Threads to make, and those made that have not come to take work yet.
    std::size_t m_toMake = 0;
    std::size_t m_coming = 0;
    /// Threads that wait for work.
    std::size_t m_idle = 0;
    std::map<std::thread::id, std::thread> m_made;
    std::vector<std::thread::id> m_ended;
    bool m_ending = false;
    ThreadMaker* m_before = nullptr;
    std::thread m_maker;
};

/// Begins `work`, which raises nothing, on a thread of its own: made by the ThreadMaker that lives, where one does.
void beginThread(std::function<void()> work);

/// Runs `work` on a thread begun by beginThread(); the future holds what it returned or raised. What the work holds is
/// let go before that, so that whoever waits for it may then end what it refers to.
template <class Work>
auto onThreadOfItsOwn(Work work) -> std::shared_future<std::invoke_result_t<Work&>>
{
    using Result = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<std::promise<Result>>();
    std::shared_future<Result> future = promise->get_future().share();
    beginThread([promise, work = std::move(work)]() mutable {
        std::optional<Work> job(std::move(work));
        try {
            if constexpr (std::is_void_v<Result>) {
                (*job)();
                job.reset();
                promise->set_value();
            } else {
                Result result = (*job)();
                job.reset();
                promise->set_value(std::move(result));
            }
        } catch (...) {
            job.reset();
            promise->set_exception(std::current_exception());
        }
    });
    return future;
}

struct ProgramResult {
    int exitCode = 0;
    QByteArray output;
    QByteArray errors;
};

/// Runs a program without a shell and waits for it, so call it from background work. Raises Error when the program
/// cannot be started, crashes or outlasts the limit, or writes more than `outputLimit` bytes when that is given.
ProgramResult runProgram(const QString& program, const QStringList& arguments, Milliseconds limit,
                         const QString& workingFolder = {}, qint64 outputLimit = -1);

} // namespace quendral

#include "platform/base/background.h"

#include "platform/base/error.h"
#include "platform/base/log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <system_error>

#include <sched.h>

namespace quendral {
namespace {

/// Jobs whose `done` has not begun yet. Only the main thread counts.
int unfinishedJobs = 0;

QThreadPool& workers()
{
    static QThreadPool pool;
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        // The work mostly waits for others, so the number of cores is no measure.
        pool.setMaxThreadCount(16);
        // The threads must end before the libraries that they called clean up at exit.
        qAddPostRoutine([] { pool.waitForDone(); });
    });
    return pool;
}

} // namespace

void processEventsUntil(const std::function<bool()>& ended)
{
    while (!ended())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

void runInBackground(std::function<void()> work, std::function<void(std::exception_ptr)> done)
{
    ++unfinishedJobs;
    QThreadPool& pool = workers();
    auto job = [work = std::move(work), done = std::move(done)]() mutable {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done), failure] {
                --unfinishedJobs;
                guarded([&] { done(failure); });
            },
            Qt::QueuedConnection);
    };
    // The pool may make a thread for the job, which the maker's thread waits for where there is one.
    if (ThreadMaker* maker = ThreadMaker::living())
        maker->hand([&pool, job = std::move(job)]() mutable { pool.start(std::move(job)); });
    else
        pool.start(std::move(job));
}

void awaitInBackground(std::function<void()> work)
{
    std::optional<std::exception_ptr> outcome;
    runInBackground(std::move(work), [&](std::exception_ptr failure) { outcome = failure; });
    processEventsUntil([&] { return outcome.has_value(); });
    if (*outcome)
        std::rethrow_exception(*outcome);
}

void finishBackgroundWork()
{
    processEventsUntil([] { return unfinishedJobs == 0; });
}

namespace {

std::atomic<ThreadMaker*> livingMaker = nullptr;

/// How long a thread that the maker made waits for more work: the start begins its works within milliseconds of each
/// other, and then nothing for a long time.
constexpr auto idleThreadWaits = std::chrono::seconds(1);

/// Whether the calling thread, when woken, waits for its turn on the core where it is woken rather than stops the
/// thread that runs there. What a thread begins on the maker's threads is what it needs later, or what goes on beside
/// it: the main thread goes on with what the user waits for, where the system had it stop for the worker that it had
/// just woken. Such a worker has its share of the cores all the same.
void giveWayWhenWoken(bool givesWay)
{
#ifdef SCHED_BATCH
    const sched_param none{};
    sched_setscheduler(0, givesWay ? SCHED_BATCH : SCHED_OTHER, &none);
#endif
}

/// Takes the first of `queue` and does it without the lock that guards the queue, which `lock` holds before and after.
void runFirst(std::deque<std::function<void()>>& queue, std::unique_lock<std::mutex>& lock)
{
    std::function<void()> work = std::move(queue.front());
    queue.pop_front();
    lock.unlock();
    work();
    // What the work holds goes before the lock is taken again.
    work = nullptr;
    lock.lock();
}

} // namespace

ThreadMaker::ThreadMaker(std::size_t ready) : m_toMake(ready), m_before(livingMaker.exchange(this))
{
    // The system often puts the first thread that a process makes on the core of the thread that made it, where it
    // waits, for milliseconds, until that one stops, while other cores are idle; the threads made after it start at
    // once. So the first is one of the ready threads, whose work any other takes as well, and then comes the maker.
    std::unique_lock lock(m_mutex);
    if (m_toMake > 0) {
        try {
            std::thread first([this] { serve(); });
            m_made.emplace(first.get_id(), std::move(first));
            --m_toMake;
            ++m_coming;
        } catch (const std::system_error&) {
        }
    }
    try {
        m_maker = std::thread([this] { make(); });
    } catch (...) {
        m_ending = true;
        lock.unlock();
        m_begun.notify_all();
        for (auto& [id, thread] : m_made)
            thread.join();
        livingMaker.store(m_before);
        throw;
    }
}

ThreadMaker::~ThreadMaker()
{
    ThreadMaker* self = this;
    livingMaker.compare_exchange_strong(self, m_before);
    {
        const std::scoped_lock lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_begun.notify_all();
    m_maker.join();
}

void ThreadMaker::begin(std::function<void()> work)
{
    bool makes = false;
    {
        const std::scoped_lock lock(m_mutex);
        // Each work that waits has a thread that will take it: one that waits for work, or one that is being made.
        makes = m_idle + m_coming + m_toMake <= m_works.size();
        if (makes)
            ++m_toMake;
        m_works.push_back(std::move(work));
    }
    if (makes)
        m_changed.notify_all();
    else
        m_begun.notify_one();
}

void ThreadMaker::hand(std::function<void()> work)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_handed.push_back(std::move(work));
    }
    m_changed.notify_all();
}

ThreadMaker* ThreadMaker::living()
{
    return livingMaker.load();
}

void ThreadMaker::serve()
{
    giveWayWhenWoken(true);
    std::unique_lock lock(m_mutex);
    --m_coming;
    for (;;) {
        ++m_idle;
        m_begun.wait_for(lock, idleThreadWaits, [this] { return !m_works.empty() || m_ending; });
        --m_idle;
        if (m_works.empty())
            break;
        std::function<void()> work = std::move(m_works.front());
        m_works.pop_front();
        lock.unlock();
        // The work runs as any thread of the program, and so do the threads that it makes.
        giveWayWhenWoken(false);
        work();
        work = nullptr;
        giveWayWhenWoken(true);
        lock.lock();
    }
    m_ended.push_back(std::this_thread::get_id());
    m_changed.notify_all();
}

void ThreadMaker::make()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] {
            return m_toMake > 0 || !m_handed.empty() || !m_ended.empty() || (m_ending && m_made.empty());
        });
        // A thread is listed as made before it can end: the maker lists it before it looks for those that ended.
        for (const std::thread::id ended : std::exchange(m_ended, {})) {
            auto node = m_made.extract(ended);
            lock.unlock();
            node.mapped().join();
            lock.lock();
        }
        // The threads come first: they are what a work that is begun waits for.
        if (m_toMake > 0) {
            --m_toMake;
            // One made ready for works that were never begun is not made once the maker ends.
            if (m_ending && m_works.size() <= m_idle + m_coming + m_toMake)
                continue;
            ++m_coming;
            lock.unlock();
            std::thread made;
            try {
                made = std::thread([this] { serve(); });
            } catch (const std::system_error&) {
            }
            lock.lock();
            if (made.joinable()) {
                m_made.emplace(made.get_id(), std::move(made));
            } else {
                --m_coming;
                // No thread can be had: a work that waits for one is done here, late rather than never.
                if (m_works.size() > m_idle + m_coming + m_toMake)
                    runFirst(m_works, lock);
            }
        } else if (!m_handed.empty()) {
            runFirst(m_handed, lock);
        } else if (m_ending && m_made.empty()) {
            return;
        }
    }
}

void beginThread(std::function<void()> work)
{
    if (ThreadMaker* maker = ThreadMaker::living())
        maker->begin(std::move(work));
    else
        std::thread(std::move(work)).detach();
}

BackgroundWork::BackgroundWork()
{
    ++unfinishedJobs;
}

BackgroundWork::~BackgroundWork()
{
    --unfinishedJobs;
}

ProgramResult runProgram(const QString& program, const QStringList& arguments, Milliseconds limit,
                         const QString& workingFolder, qint64 outputLimit)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Error(program + ": het programma kan niet gestart worden\n" + process.errorString());
    const auto stop = [&process, &program](const QString& reason) {
        process.kill();
        process.waitForFinished();
        throw Error(program + reason);
    };
    ProgramResult result;
    if (outputLimit < 0) {
        if (!process.waitForFinished(static_cast<int>(limit.count())))
            stop(": het programma antwoordt niet en werd gestopt");
    } else {
        // Taken in short turns, so that a program that writes without end is stopped before it fills the memory.
        QElapsedTimer waited;
        waited.start();
        while (process.state() != QProcess::NotRunning) {
            const qint64 left = limit.count() - waited.elapsed();
            if (left <= 0)
                stop(": het programma antwoordt niet en werd gestopt");
            process.waitForFinished(static_cast<int>(std::min<qint64>(left, 20)));
            result.output += process.readAllStandardOutput();
            result.errors += process.readAllStandardError();
            if (result.output.size() + result.errors.size() > outputLimit)
                stop(": het programma geeft meer uitvoer dan verwacht en werd gestopt");
        }
    }
    if (process.exitStatus() == QProcess::CrashExit)
        throw Error(program + ": het programma is onverwacht gestopt");
    result.exitCode = process.exitCode();
    result.output += process.readAllStandardOutput();
    result.errors += process.readAllStandardError();
    return result;
}

} // namespace quendral

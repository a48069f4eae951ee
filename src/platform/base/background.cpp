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

} // namespace

ThreadMaker::ThreadMaker() : m_before(livingMaker.exchange(this)), m_maker([this] { make(); }) {}

ThreadMaker::~ThreadMaker()
{
    ThreadMaker* self = this;
    livingMaker.compare_exchange_strong(self, m_before);
    {
        const std::scoped_lock lock(m_mutex);
        m_ending = true;
    }
    m_changed.notify_all();
    m_maker.join();
}

void ThreadMaker::begin(std::function<void()> work)
{
    ask({.work = std::move(work), .ownThread = true});
}

void ThreadMaker::hand(std::function<void()> work)
{
    ask({.work = std::move(work), .ownThread = false});
}

ThreadMaker* ThreadMaker::living()
{
    return livingMaker.load();
}

void ThreadMaker::ask(Asked asked)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_asked.push_back(std::move(asked));
    }
    m_changed.notify_all();
}

void ThreadMaker::make()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_asked.empty() || !m_ended.empty() || (m_ending && m_made.empty()); });
        // A thread is listed as made before it can end: the maker lists it before it looks for those that ended.
        for (const std::thread::id ended : std::exchange(m_ended, {})) {
            auto node = m_made.extract(ended);
            lock.unlock();
            node.mapped().join();
            lock.lock();
        }
        if (!m_asked.empty()) {
            auto [work, ownThread] = std::move(m_asked.front());
            m_asked.pop_front();
            lock.unlock();
            std::thread made;
            if (!ownThread)
                work();
            else
                try {
                    made = std::thread([this, work]() mutable {
                        work();
                        work = nullptr;
                        const std::scoped_lock ending(m_mutex);
                        m_ended.push_back(std::this_thread::get_id());
                        m_changed.notify_all();
                    });
                } catch (const std::system_error&) {
                    // No thread can be had: the work is done here, late rather than never.
                    work();
                }
            lock.lock();
            if (made.joinable())
                m_made.emplace(made.get_id(), std::move(made));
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

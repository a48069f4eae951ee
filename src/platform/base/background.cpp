#include "platform/base/background.h"

#include "platform/base/error.h"
#include "platform/base/log.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThreadPool>

#include <mutex>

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
    workers().start([work = std::move(work), done = std::move(done)]() mutable {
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
    });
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

BackgroundWork::BackgroundWork()
{
    ++unfinishedJobs;
}

BackgroundWork::~BackgroundWork()
{
    --unfinishedJobs;
}

ProgramResult runProgram(const QString& program, const QStringList& arguments, Milliseconds limit,
                         const QString& workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw Error(program + ": het programma kan niet gestart worden\n" + process.errorString());
    if (!process.waitForFinished(static_cast<int>(limit.count()))) {
        process.kill();
        process.waitForFinished();
        throw Error(program + ": het programma antwoordt niet en werd gestopt");
    }
    if (process.exitStatus() == QProcess::CrashExit)
        throw Error(program + ": het programma is onverwacht gestopt");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace quendral

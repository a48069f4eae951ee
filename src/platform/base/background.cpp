#include "platform/base/background.h"

#include "platform/base/error.h"
#include "platform/base/log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

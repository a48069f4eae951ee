#pragma once

#include "platform/base/clock.h"

#include <QByteArray>
#include <QStringList>

#include <exception>
#include <functional>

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

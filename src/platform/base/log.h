#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace quendral {

/// Starts writing the log to a file; until then only errors are written, to standard error. A log that has grown
/// large is renamed to `path`.1, so two files is all it ever takes.
void openLog(const QString& path);

/// The file that the log is written to; empty when there is none.
QString logFile();

/// Told, on the thread that wrote, that the log file cannot be written, with the file and the reason. Told once, when
/// the log is opened or at the first line that is lost, and again only after the file was written meanwhile; a handler
/// that is set after that is told at once. Returns the one it replaces.
using LogTroubleHandler = std::function<void(const QString& path, const QString& reason)>;
LogTroubleHandler setLogTroubleHandler(LogTroubleHandler handler);

/// Each adds a line with the time. They may be called from any thread.
void logInfo(const QString& text);
void logError(const QString& text);

/// Takes a failure that reached the start of a tick or a user action: it is logged and given to the failure handler.
/// `work` says what failed, for a tick whose failure would not say it itself (a lost server reads the same in every
/// tick); it heads the log's line and what the user is shown.
void reportFailure(const std::exception& failure, const QString& work = {});

/// The handler shows the failure to the user, with the work that failed when that is known, and must not wait for an
/// answer. Returns the one it replaces.
using FailureHandler = std::function<void(const std::exception&, const QString& work)>;
FailureHandler setFailureHandler(FailureHandler handler);

/// Runs `action` and reports what it raises, under `work` when that is given. True when it raised nothing.
bool guarded(const std::function<void()>& action);
bool guarded(const QString& work, const std::function<void()>& action);

} // namespace quendral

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

/// Each adds a line with the time. They may be called from any thread.
void logInfo(const QString& text);
void logError(const QString& text);

/// Takes a failure that reached the start of a tick or a user action: it is logged and given to the failure handler.
void reportFailure(const std::exception& failure);

/// The handler shows the failure to the user, and must not wait for an answer. Returns the one it replaces.
using FailureHandler = std::function<void(const std::exception&)>;
FailureHandler setFailureHandler(FailureHandler handler);

/// Runs `action` and reports what it raises. True when it raised nothing.
bool guarded(const std::function<void()>& action);

} // namespace quendral

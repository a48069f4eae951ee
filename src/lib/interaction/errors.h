#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <source_location>

namespace quendral {

/// What went wrong, for the user: the error's own text, translated when a translation is shipped.
QString errorText(const std::exception& error);
/// The same for what background work raised; a failure that is no exception gets a text of its own.
QString errorText(std::exception_ptr failure);
/// The same for the text of an error that was kept, such as the last one of a transfer.
QString errorText(const QString& message);
/// What the user reads of a lost server: the program's own sentence, without the driver's words on why, which are for
/// the log.
QString lostServerText(const std::exception& lost);

/// Logs a caught error and shows it in an error box, under `context` when that is given.
void reportError(const std::exception& error, const QString& context = {});

/// Runs a user action; false, once the user has read the error, when it throws. Ticks use `guarded`, which never waits.
bool reportingErrors(const std::function<void()>& action, const QString& context = {});

/// A caught error in the nine-line layout of the communication logs and support messages, with the place
/// where it was caught.
QString tryErrorMessage(const std::exception& error, std::source_location caught = std::source_location::current());

} // namespace quendral

/*
 * Turns caught errors into text for the user, the log and support messages. The errorText()
 * overloads all end in the one that takes a message, which does the translating. reportingErrors()
 * runs an action and passes what it throws to reportError(), which logs the original text and
 * shows the translated one.
 */
#include "lib/interaction/errors.h"

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/error_text.h"
#include "platform/base/log.h"

#include <QStringList>
#include <system_error>

namespace quendral {

QString errorText(const std::exception& error)
{
    return errorText(QString::fromUtf8(error.what()));
}

QString errorText(const QString& message)
{
    return translateMessage(message, [](const QString& dutch) { return translated(dutch); });
}

QString lostServerText(const std::exception& lost)
{
    // Cuts before translating, so only the first line is looked up: "A\nB" becomes the translation
    // of "A".
    return errorText(QString::fromUtf8(lost.what()).section(u'\n', 0, 0));
}

QString errorText(std::exception_ptr failure)
{
    // An exception_ptr can be examined only by rethrowing it. It must not be null, which
    // rethrow_exception() does not allow.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return errorText(error);
    } catch (...) {
        return translated("Onbekende fout");
    }
}

void reportError(const std::exception& error, const QString& context)
{
    const QString heading = context.isEmpty() ? QString() : context + '\n';
    // Logged before the box, which waits for the user, and in the untranslated wording.
    logError(heading + QString::fromUtf8(error.what()));
    Dsp_Message(heading + errorText(error), MessageKind::Error);
}

bool reportingErrors(const std::function<void()>& action, const QString& context)
{
    try {
        action();
        // Something thrown that is not a std::exception passes through to the caller.
        return true;
    } catch (const std::exception& error) {
        reportError(error, context);
        return false;
    }
}

QString tryErrorMessage(const std::exception& error, std::source_location caught)
{
    const auto number = [](qint64 value) { return QString::number(value).rightJustified(10); };
    // Only a system_error carries a code; other errors are reported with number 0.
    const auto* systemError = dynamic_cast<const std::system_error*>(&error);
    return QStringList{"Nested CATCH message: Unable to handle",
                       "  Error: " + number(systemError ? systemError->code().value() : 0),
                       "  LineNo: " + number(caught.line()),
                       "  Message: " + errorText(error),
                       "  Procedure: " + QString::fromUtf8(caught.function_name()),
                       "  Details: " + QString::fromUtf8(caught.file_name()).section('/', -1),
                       "  StackLevel: " + number(0),
                       "  LineContents: ",
                       "  UserValue: "}
        .join('\r');
}

} // namespace quendral

/*
 * Wraps one HTTP fetch and one plain mail so that an Error ends in the log and not with the
 * caller, who gets the file's name or false. The network call of either runs through
 * awaitInBackground, inside the try that catches its failure.
 */
#include "lib/mail/internet.h"

#include "lib/appl/appl.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/io/transfers/http.h"
#include "platform/io/transfers/smtp.h"

namespace quendral {

QString Get_Web_Foto(const QString& address, const QString& file)
{
    try {
        QByteArray body;
        awaitInBackground([&] { body = httpGet(address, std::chrono::seconds(30)); });
        // Reached only once httpGet has returned, so a failed fetch skips the write.
        replaceFile(file, body);
    } catch (const Error& error) {
        logError(QString("Get_Web_Foto: %1").arg(error.message()));
    }
    return file;
}

bool Email_verzenden(const QString& to, const QString& subject, const QString& body)
{
    MailMessage message;
    message.from = appl.web_emailfrom.trimmed();
    message.to = QStringList{to.trimmed()};
    message.subject = subject;
    message.body = body;
    const SmtpServer server{.host = appl.web_smtpserver.trimmed(), .port = 25};
    try {
        // Thrown inside the try, so a blank server setting ends like a failed send: logged, then
        // false.
        if (server.host.isEmpty())
            throw Error("Er is geen mailserver ingesteld");
        awaitInBackground([&] { sendSmtp(server, message); });
        return true;
    } catch (const Error& error) {
        logError(QString("Email_verzenden: %1").arg(error.message()));
        return false;
    }
}

} // namespace quendral

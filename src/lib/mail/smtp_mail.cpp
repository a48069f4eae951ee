/*
 * Turns settings and a mail request into pairs of server and message, then sends the pairs in
 * order through sendSmtp. The pairs are built on the calling thread and handed to the background
 * as values, so the sending reads neither sysvar nor the caller's FileMail. The waiting senders
 * raise what failed; the later ones give it to a callback. Sending stops at the first pair that
 * raises, when earlier mails may already have gone.
 */
#include "lib/mail/smtp_mail.h"

#include "lib/settings/sysvar.h"
#include "platform/base/background.h"

namespace quendral {
namespace {

/// The choice "Basic" of "Authenticatie"; 0 (nothing chosen) and 1 ("Geen") send without a log-in.
constexpr int basicAuthentication = 2;
constexpr int implicitTlsPort = 465;

// Blank parts are dropped and the rest is trimmed and put in lower case: "A; ;B" gives "a" and
// "b". Duplicates stay.
QStringList addresses(const QString& list)
{
    QStringList all;
    for (const QString& each : list.split(';', Qt::SkipEmptyParts))
        if (!each.trimmed().isEmpty())
            all << each.trimmed().toLower();
    return all;
}

} // namespace

SmtpServer cdoServer()
{
    SmtpServer server;
    server.host = sysvar.email_cdo_server.trimmed();
    server.port = sysvar.email_cdo_port > 0 ? sysvar.email_cdo_port : 25;
    // Needs server.port, so the port is settled first: with the secure setting on, 465 gives Tls
    // and 25 gives StartTls.
    server.security = !sysvar.email_cdo_secure         ? SmtpSecurity::None
                      : server.port == implicitTlsPort ? SmtpSecurity::Tls
                                                       : SmtpSecurity::StartTls;
    server.authenticate = sysvar.email_cdo_authenticate == basicAuthentication;
    server.user = sysvar.email_cdo_user;
    server.password = sysvar.email_cdo_password;
    return server;
}

void sendmail_cdo(const QString& subject, const QString& body, const QString& from, const QString& to,
                  const QString& cc, const QStringList& files)
{
    MailMessage message;
    message.from = from.trimmed().isEmpty() ? sysvar.email_cdo_from.trimmed() : from.trimmed();
    message.to = addresses(to);
    message.cc = addresses(cc);
    message.subject = subject.trimmed();
    message.body = body.trimmed();
    // A name is trimmed for the test only; it is attached as it was given.
    for (const QString& file : files)
        if (!file.trimmed().isEmpty())
            message.attachments << file;
    const SmtpServer server = cdoServer();
    awaitInBackground([server, message] { sendSmtp(server, message); });
}

std::vector<std::pair<SmtpServer, MailMessage>> messagesOf(const FileMail& mail)
{
    MailMessage message;
    message.from = sysvar.email_cdo_from.trimmed();
    message.subject = mail.subject.trimmed();
    message.body = mail.body.trimmed();
    for (const QString& file : QStringList{mail.attachment} + mail.moreAttachments)
        if (!file.trimmed().isEmpty())
            message.attachments << file;

    SmtpServer server = cdoServer();
    const QStringList to = addresses(mail.address);
    // Checked for all before any goes, since the mail system's way sends them one by one.
    for (const QString& address : to)
        if (!isMailAddress(address))
            throw Error("Dit is geen e-mailadres\n" + address);
    // An empty address list takes this way too: the loop below would make no message, and the mail
    // would vanish without an error.
    if (mail.overSmtp || to.isEmpty()) {
        message.to = to;
        return {{server, message}};
    }
    // User and password come from the same source: the mail's own profile first, else
    // sysvar.mailuser. Either one turns the log-in on, even if the settings chose none; with
    // neither, what cdoServer filled in stays.
    const bool ownProfile = !mail.profileUser.trimmed().isEmpty();
    if (ownProfile || !sysvar.mailuser.trimmed().isEmpty()) {
        server.authenticate = true;
        server.user = ownProfile ? mail.profileUser.trimmed() : sysvar.mailuser.trimmed();
        server.password = ownProfile ? mail.profilePassword : sysvar.mailpw;
    }
    std::vector<std::pair<SmtpServer, MailMessage>> each;
    // One message is reused and copied into each pair, so the mails differ in their recipient
    // only.
    for (const QString& address : to) {
        message.to = QStringList{address};
        each.emplace_back(server, message);
    }
    return each;
}

std::vector<std::pair<SmtpServer, MailMessage>> weighingTableMessages(const FileMail& mail)
{
    if (!mail.overSmtp)
        return messagesOf(mail);
    const QStringList to = addresses(mail.address);
    for (const QString& address : to)
        if (!isMailAddress(address))
            throw Error("Dit is geen e-mailadres\n" + address);
    // Starts from a default server, not from cdoServer: just host and port are filled in here, and
    // the email_cdo_ settings play no part.
    SmtpServer server;
    const QString smtp = sysvar.mailsmtp.trimmed();
    // What follows the last colon is a port only if it is a number: "mail:587" gives host "mail"
    // and port 587, "mail:0" gives port 25, and "mail:x" stays whole as the host.
    const qsizetype colon = smtp.lastIndexOf(':');
    bool isPort = false;
    const int port = colon > 0 ? smtp.mid(colon + 1).toInt(&isPort) : 0;
    server.host = isPort ? smtp.left(colon) : smtp;
    server.port = isPort && port > 0 ? port : 25;
    MailMessage message;
    message.from = sysvar.mailfrom.trimmed();
    message.to = to;
    message.subject = mail.subject.trimmed();
    message.body = mail.body.trimmed();
    for (const QString& file : QStringList{mail.attachment} + mail.moreAttachments)
        if (!file.trimmed().isEmpty())
            message.attachments << file;
    return {{server, message}};
}

void sendWeighingTable(const FileMail& mail)
{
    // Built before the wait, so a wrong address raises before anything is sent.
    const auto messages = weighingTableMessages(mail);
    awaitInBackground([messages] {
        for (const auto& [server, message] : messages)
            sendSmtp(server, message);
    });
}

void sendLater(std::vector<std::pair<SmtpServer, MailMessage>> messages, std::function<void(std::exception_ptr)> done)
{
    runInBackground(
        [messages = std::move(messages)] {
            for (const auto& [server, message] : messages)
                sendSmtp(server, message);
        },
        std::move(done));
}

void sendFileMail(const FileMail& mail)
{
    const auto messages = messagesOf(mail);
    awaitInBackground([messages] {
        for (const auto& [server, message] : messages)
            sendSmtp(server, message);
    });
}

void sendFileMailLater(const FileMail& mail, std::function<void(std::exception_ptr)> done)
{
    std::vector<std::pair<SmtpServer, MailMessage>> messages;
    try {
        messages = messagesOf(mail);
    } catch (...) {
        // A failure while building reaches `done` as a sending failure would, but before this
        // function returns: the caller must have ready what its callback uses.
        done(std::current_exception());
        return;
    }
    sendLater(std::move(messages), std::move(done));
}

} // namespace quendral

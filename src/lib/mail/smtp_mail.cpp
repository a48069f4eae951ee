#include "lib/mail/smtp_mail.h"

#include "lib/settings/sysvar.h"
#include "platform/base/background.h"

namespace quendral {
namespace {

/// The choice "Basic" of "Authenticatie"; 0 (nothing chosen) and 1 ("Geen") send without a log-in.
constexpr int basicAuthentication = 2;
constexpr int implicitTlsPort = 465;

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
    for (const QString& file : files)
        if (!file.trimmed().isEmpty())
            message.attachments << file;
    const SmtpServer server = cdoServer();
    awaitInBackground([server, message] { sendSmtp(server, message); });
}

void sendFileMail(const FileMail& mail)
{
    if (!mail.overSmtp)
        throw Error(translated("%1 is niet beschikbaar").arg(translated("E-mail")));
    sendmail_cdo(mail.subject, mail.body, {}, mail.address, {}, {mail.attachment});
}

} // namespace quendral

#pragma once

#include "lib/appl/services.h"
#include "platform/io/transfers/smtp.h"

#include <exception>
#include <vector>

namespace quendral {

/// The mail server of "Email configuratie" (the email_cdo_ settings). "Secure (SSL)" asks for TLS: from the start on
/// port 465, else by STARTTLS. Port 0 is 25. The log-in is used with "Basic" only.
SmtpServer cdoServer();

/// Sends one mail over that server (sendmail_cdo). Addresses are separated by ";"; without a sender the settings'
/// one is used. It waits and keeps the screen alive, so never call it from a tick or inside a transaction. Raises
/// Error for a recipient that is no address and TransferError for a server that failed (platform/io/transfers/smtp.h).
void sendmail_cdo(const QString& subject, const QString& body, const QString& from, const QString& to,
                  const QString& cc = {}, const QStringList& files = {});

/// The messages of a file mail: over SMTP one to all its addresses, else one to each, as the mail system sends them.
/// Both go over the mail server of the settings; the other way logs in with the mail profile's user when one is set.
std::vector<std::pair<SmtpServer, MailMessage>> messagesOf(const FileMail& mail);

/// The messages of a table of weighings: over SMTP (`sysvar.mailmapi` off) one to all its addresses through the
/// server `sysvar.mailsmtp` ("host" or "host:port") from `sysvar.mailfrom`; else as the mail system sends them.
std::vector<std::pair<SmtpServer, MailMessage>> weighingTableMessages(const FileMail& mail);

/// Sends a table of weighings by that route and waits, keeping the screen alive. Raises why it did not go.
void sendWeighingTable(const FileMail& mail);

/// Sends the messages in the background, then calls `done` on this thread with what failed, or null.
void sendLater(std::vector<std::pair<SmtpServer, MailMessage>> messages, std::function<void(std::exception_ptr)> done);

/// Sends a file mail and waits, keeping the screen alive: for a user action. Raises why it did not go.
void sendFileMail(const FileMail& mail);

/// Sends a file mail in the background, then calls `done` on this thread with what failed, or null: for a tick, which
/// must not wait.
void sendFileMailLater(const FileMail& mail, std::function<void(std::exception_ptr)> done);

} // namespace quendral

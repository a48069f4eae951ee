#pragma once

#include "lib/appl/services.h"
#include "platform/io/transfers/smtp.h"

namespace quendral {

/// The mail server of "Email configuratie" (the email_cdo_ settings). "Secure (SSL)" asks for TLS: from the start on
/// port 465, else by STARTTLS. Port 0 is 25. The log-in is used with "Basic" only.
SmtpServer cdoServer();

/// Sends one mail over that server (sendmail_cdo). Addresses are separated by ";"; without a sender the settings'
/// one is used. It waits and keeps the screen alive, so never call it from a tick or inside a transaction. Raises
/// Error for a recipient that is no address and TransferError in the server's words.
void sendmail_cdo(const QString& subject, const QString& body, const QString& from, const QString& to,
                  const QString& cc = {}, const QStringList& files = {});

/// A file mailed by the program: over the mail server when `overSmtp` is set; the mail dialog is not there yet, so the
/// other way raises Error.
void sendFileMail(const FileMail& mail);

} // namespace quendral

#pragma once

#include "editions/soil/rules/archive.h"
#include "platform/io/transfers/smtp.h"

namespace quendral {

/// A new mail of a soil project or merge project: its recipients and subject as the owner keeps them (entries
/// separated by ";"; only those with an "@" are taken), and the file that goes with it.
MailMessage ownerMail(const QString& to, const QString& cc, const QString& subject, const QString& attachment = {});

/// Sends the mail over the mail server of the settings and files what was sent as a saved mail (.eml) in the folder,
/// named by its subject and described as "subject (sender to recipients)". Raises what the server said; nothing is
/// filed then.
StoredDocument sendAndFile(const MailMessage& mail, const QString& folder);

/// Lets the user complete the mail and send it. The mail is filed and logged by `file` once it has gone; a mail that
/// cannot go says why and is not filed. False when the user cancelled.
bool composeMail(MailMessage mail, const QString& folder, const std::function<void(const StoredDocument&)>& file);

void registerSoilMail();

} // namespace quendral

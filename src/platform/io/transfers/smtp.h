#pragma once

#include "platform/io/transfers/http.h"

#include <QStringList>

namespace quendral {

/// How the connection to a mail server is secured.
enum class SmtpSecurity {
    None,     ///< plain, as a server on the local network may take it
    StartTls, ///< switched to TLS before anything else is said; refused when the server cannot
    Tls,      ///< TLS from the start, as on port 465
};

/// A mail server, with the log-in that it asks for; without a user nothing is logged in.
struct SmtpServer {
    QString host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::None;
    bool authenticate = false;
    QString user;
    QString password; ///< never written to a log or a message
    Milliseconds timeout = std::chrono::seconds(10);
    /// The certificates that the server's is checked against; empty for the system's.
    QString certificateAuthorities = {};
};

/// A mail of plain text, with files attached.
struct MailMessage {
    QString from;
    QStringList to;
    QStringList cc;
    QStringList bcc; ///< get the message without being named in it
    QString subject;
    QString body;
    QStringList attachments;
};

/// Whether a text is a mail address, such as "jan@example.be"; a leading "mailto:" is no part of it.
bool isMailAddress(const QString& text);

/// The message as the server receives it: headers, the text and the files, in MIME.
QByteArray mimeMessage(const MailMessage& message, const QByteArray& boundary);

/// Hands the message to the server. It waits, so call it from background work. Raises Error for a recipient that is
/// no address, FileError for an attachment that cannot be read, and TransferError for a server that is not set, not
/// there or refuses, in a sentence of our own; the library's words go to the log.
void sendSmtp(const SmtpServer& server, const MailMessage& message);

} // namespace quendral

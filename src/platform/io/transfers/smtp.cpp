/*
 * Builds a MIME mail in memory and hands it to an SMTP server in one blocking libcurl call.
 * sendSmtp() checks the addresses and the host first, then has mimeMessage() write the headers,
 * text and attachments, so a mail that cannot be built fails before a connection is made. libcurl
 * pulls the finished bytes through upload(), while the recipients travel separately as the
 * envelope. A failed transfer is logged and becomes a TransferError in sendingFailure().
 */
#include "platform/io/transfers/smtp.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/io/transfers/curl_calls.h"
#include "platform/io/transfers/transfer_failure.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace quendral {
namespace {

/// What the user is told of a mail that did not go; the library's words go to the log.
TransferError sendingFailure(const QString& host, int port, CURLcode outcome, const char* reason)
{
    logError(
        QString("Mail to %1:%2 not sent: %3").arg(host).arg(port).arg(*reason ? reason : curl_easy_strerror(outcome)));
    return TransferError(mailServer.about(host, failureOf(outcome)));
}

/// A header's text, in the encoded words of RFC 2047 when it is not plain ASCII.
QByteArray headerText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // A line break fails this test too, so a subject that has one is encoded instead of starting a
    // new header line. "Café" becomes "=?UTF-8?B?Q2Fmw6k=?=".
    const bool plain = std::ranges::all_of(utf8, [](char c) { return c >= 32 && c < 127; });
    return plain ? utf8 : "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

/// Base64 in lines of 76 characters.
QByteArray base64Lines(const QByteArray& content)
{
    const QByteArray encoded = content.toBase64();
    QByteArray lines;
    // 100 bytes give 136 characters, so one line of 76 and one of 60. The last line ends in CRLF
    // as well, so a boundary can follow directly.
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + "\r\n";
    return lines;
}

// The message and how much of it libcurl has taken. libcurl gets only its address, so it must
// outlive the transfer.
struct Upload {
    QByteArray content;
    qsizetype sent = 0;
};

// Copies the next part into libcurl's buffer and moves `sent` along. Once everything is sent the
// part is 0 bytes, which libcurl takes as the end of the mail.
size_t upload(char* buffer, size_t size, size_t count, void* source)
{
    auto& data = *static_cast<Upload*>(source);
    const size_t part = std::min(size * count, size_t(data.content.size() - data.sent));
    std::memcpy(buffer, data.content.constData() + data.sent, part);
    data.sent += qsizetype(part);
    return part;
}

// Used both for checking an address and for writing it, so that the two see the same text.
QString bare(const QString& address)
{
    QString text = address.trimmed();
    if (text.startsWith("mailto:", Qt::CaseInsensitive))
        text = text.mid(7).trimmed();
    return text;
}

} // namespace

bool isMailAddress(const QString& text)
{
    // Needs one "@" and a dot in the domain, so "jan@localhost" fails. Addresses are written
    // unencoded into headers and envelope, where the excluded white space, commas and brackets
    // have a meaning of their own.
    static const QRegularExpression address(R"(^[^@\s<>()\[\],;:"]+@[^@\s<>()\[\],;:"]+\.[^@\s<>()\[\],;:".]+$)");
    return address.match(bare(text)).hasMatch();
}

// Does not check the addresses; sendSmtp() does that before the call. The bcc addresses are left
// out, as every recipient can read the headers.
QByteArray mimeMessage(const MailMessage& message, const QByteArray& boundary)
{
    QStringList to, cc;
    for (const QString& each : message.to)
        to << bare(each);
    for (const QString& each : message.cc)
        cc << bare(each);
    QByteArray mime = "From: " + bare(message.from).toUtf8() + "\r\nTo: " + to.join(", ").toUtf8() + "\r\n";
    if (!cc.isEmpty())
        mime += "Cc: " + cc.join(", ").toUtf8() + "\r\n";
    mime += "Subject: " + headerText(message.subject.trimmed()) + "\r\n";
    mime += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), "ddd, dd MMM yyyy HH:mm:ss t").toUtf8() +
            "\r\nMIME-Version: 1.0\r\n";
    // Either completes the headers of a mail without attachments, or becomes the first part of a
    // multipart one.
    const QByteArray text = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                            base64Lines(message.body.trimmed().toUtf8());
    if (message.attachments.isEmpty())
        return mime + text;
    mime += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n--" + boundary + "\r\n" + text;
    for (const QString& path : message.attachments) {
        const QByteArray name = headerText(QFileInfo(path).fileName());
        // By the name, as the mail program that opens it will: a PDF must arrive as one.
        const QByteArray type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
        mime += "--" + boundary + "\r\nContent-Type: " + type + "; name=\"" + name +
                "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + name +
                "\"\r\n\r\n" + base64Lines(readFile(path));
    }
    return mime + "--" + boundary + "--\r\n";
}

void sendSmtp(const SmtpServer& server, const MailMessage& message)
{
    if (message.to.isEmpty())
        throw Error("De mail heeft geen geadresseerde");
    for (const QString& each : message.to + message.cc + message.bcc + QStringList{message.from})
        if (!isMailAddress(each))
            throw Error("Dit is geen e-mailadres\n" + each.trimmed());
    if (server.host.trimmed().isEmpty())
        throw TransferError(mailServer.notSet);
    // Attachments are read here. The boundary contains "_", which is not in the base64 alphabet,
    // so encoded content cannot contain it.
    Upload data{mimeMessage(message, "=_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36))};

    const std::unique_ptr<CURL, Release> handle(curl_easy_init());
    curl_slist* recipients = nullptr;
    // The envelope, not the headers, decides who gets the mail, so bcc belongs in it.
    for (const QString& each : message.to + message.cc + message.bcc)
        recipients = curl_slist_append(recipients, ("<" + bare(each) + ">").toUtf8().constData());
    // libcurl does not copy this list, so it has to live until the transfer is over.
    const std::unique_ptr<curl_slist, Release> recipientList(recipients);
    char reason[CURL_ERROR_SIZE]{};

    CURL* curl = handle.get();
    const QString scheme = server.security == SmtpSecurity::Tls ? "smtps" : "smtp";
    // A port of 0 or less selects the usual one: 465 for TLS from the start, 25 for plain and
    // StartTls alike.
    const int port = server.port > 0 ? server.port : (server.security == SmtpSecurity::Tls ? 465 : 25);
    const QByteArray url = QString("%1://%2:%3").arg(scheme, server.host.trimmed()).arg(port).toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (server.security == SmtpSecurity::StartTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (server.authenticate) {
        const QByteArray user = server.user.toUtf8(), password = server.password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray from = "<" + bare(message.from).toUtf8() + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, upload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &data);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(server.timeout.count()));
    // Limits the whole transfer, where the line above limits connecting. The default timeout of 10
    // seconds gives 610,000 ms, so a large attachment has ten minutes more; a negative timeout
    // counts as 0 here.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max<qint64>(server.timeout.count(), 0) + 600'000));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    const QByteArray authorities = server.certificateAuthorities.toUtf8();
    if (!authorities.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, authorities.constData());

    if (const CURLcode outcome = curl_easy_perform(curl); outcome != CURLE_OK)
        throw sendingFailure(server.host.trimmed(), port, outcome, reason);
}

} // namespace quendral

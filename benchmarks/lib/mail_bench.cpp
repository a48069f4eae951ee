/*
 * Times sendSmtp sending one mail with a 1 MiB attachment against curl sending a ready-made mail
 * with the same attachment, both to one local test server. The attachment and the ready mail are
 * written to a temporary folder first, so that making them is not timed. The curl side also pays
 * for starting a process at each send.
 */
#include "figures.h"
#include "lib/mail/smtp_mail.h"
#include "platform/base/files.h"
#include "support/io/smtp_test_server.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace quendral {

FIGURE(smtp_send_vs_curl)
{
    SmtpTestServer server;
    QTemporaryDir folder;
    const QString attachment = folder.filePath("weegbrug.pdf");
    QByteArray content(1024 * 1024, '\0');
    // The fixed seed gives the same bytes in each run; bounded(256) yields 0 to 255.
    QRandomGenerator generator(7);
    for (char& byte : content)
        byte = char(generator.bounded(256));
    replaceFile(attachment, content);

    const SmtpServer smtp{.host = "127.0.0.1", .port = server.port()};
    MailMessage message;
    message.from = "weegbrug@example.be";
    message.to = QStringList{"kantoor@example.be"};
    message.subject = "Wegingen";
    message.body = "In bijlage";
    message.attachments = QStringList{attachment};

    // curl's command line sends a message that is ready, with the same attachment in base64.
    const QString ready = folder.filePath("mail.eml");
    QByteArray encoded;
    const QByteArray base64 = content.toBase64();
    // 1,048,576 bytes become 1,398,104 characters: 18,396 lines of 76 and a last one of 8, as
    // mid() stops at the end.
    for (qsizetype at = 0; at < base64.size(); at += 76)
        encoded += base64.mid(at, 76) + "\r\n";
    replaceFile(ready,
                "From: weegbrug@example.be\r\nTo: kantoor@example.be\r\nSubject: Wegingen\r\nMIME-Version: 1.0\r\n"
                "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                    encoded);
    const QStringList arguments{"-s",
                                "--url",
                                QString("smtp://127.0.0.1:%1").arg(server.port()),
                                "--mail-from",
                                "weegbrug@example.be",
                                "--mail-rcpt",
                                "kantoor@example.be",
                                "--upload-file",
                                ready};
    bench::report("smtp_send_vs_curl", bench::ratio([&] { sendSmtp(smtp, message); },
                                                    [&] {
                                                        // execute() waits for curl to end, and its result is
                                                        // negative when curl cannot start or crashes, which
                                                        // ends the figure too.
                                                        if (QProcess::execute("curl", arguments) != 0)
                                                            qFatal("curl did not send the mail");
                                                    }));
}

} // namespace quendral

/*
 * Sends mail to a test server on the loopback address and compares what that server received, then
 * looks at the MIME text directly where no server is needed. `weighingsMail` supplies the common
 * message; a test changes the one thing it is about and passes it to `sendSmtp` or `mimeMessage`.
 * Refusals are checked from two sides: the exception raised and the count of messages the server
 * holds.
 */
#include "platform/base/files.h"
#include "platform/io/transfers/smtp.h"
#include "support/io/smtp_test_server.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

MailMessage weighingsMail(const QString& attachment = {})
{
    MailMessage message;
    message.from = "weegbrug@example.be";
    message.to = {"mailto:Jan@Example.be"};
    message.cc = {"boekhouding@example.be"};
    message.subject = "Wegingen van dinsdag";
    message.body = "In bijlage de wegingen.";
    if (!attachment.isEmpty())
        message.attachments = {attachment};
    return message;
}

TEST(Smtp, AMailWithAFileArrivesOverStartTlsWithTheLogIn)
{
    const SmtpTestServer smtp(true, "weegbrug", "geheim");
    QTemporaryDir folder;
    const QString file = folder.filePath("wegingen.csv");
    replaceFile(file, "000001;JANSSENS;12500\r\n");
    // The server's own certificate is passed as the authority, so the client has something to
    // check the TLS connection against.
    SmtpServer server{.host = "127.0.0.1",
                      .port = smtp.port(),
                      .security = SmtpSecurity::StartTls,
                      .authenticate = true,
                      .user = "weegbrug",
                      .password = "geheim",
                      .certificateAuthorities = smtp.certificate()};
    sendSmtp(server, weighingsMail(file));

    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_THAT(smtp.envelope(1), ElementsAre("weegbrug@example.be", "Jan@Example.be", "boekhouding@example.be"));
    const std::string mail = smtp.messages()[0].toStdString();
    EXPECT_THAT(mail, HasSubstr("Subject: Wegingen van dinsdag"));
    EXPECT_THAT(mail, HasSubstr("filename=\"wegingen.csv\""));
    // These 23 bytes become 32 base64 characters, short enough to stand unbroken on one MIME line
    // of 76.
    EXPECT_THAT(mail, HasSubstr(QByteArray("000001;JANSSENS;12500\r\n").toBase64().toStdString()));

    // A wrong password is refused in words of our own, which never repeat it.
    server.password = "fout";
    try {
        sendSmtp(server, weighingsMail());
        FAIL() << "sent with a wrong password";
    } catch (const TransferError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("127.0.0.1: De mailserver "));
        EXPECT_THAT(error.what(), testing::Not(HasSubstr("fout")));
    }
    // Still the one mail from before: the refused one was not delivered.
    EXPECT_EQ(smtp.messages().size(), 1);
}

TEST(Smtp, AServerThatAsksForTlsRefusesAPlainMail)
{
    const SmtpTestServer smtp(true);
    EXPECT_THROW(sendSmtp({.host = "127.0.0.1", .port = smtp.port()}, weighingsMail()), TransferError);
    EXPECT_TRUE(smtp.messages().isEmpty());
}

TEST(Smtp, ARecipientThatIsNoAddressIsRefusedByName)
{
    const SmtpTestServer smtp;
    MailMessage message = weighingsMail();
    message.to << "Jan Janssens";
    try {
        sendSmtp({.host = "127.0.0.1", .port = smtp.port()}, message);
        FAIL() << "sent to a name";
    } catch (const TransferError&) {
        // Caught ahead of `Error`, so that a refusal by the server can't pass for the check made
        // before sending.
        FAIL() << "refused by the server, not before";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Jan Janssens"));
    }
    EXPECT_TRUE(smtp.messages().isEmpty());
    // An at sign with nothing after it isn't enough, while a leading blank and a scheme in
    // capitals are accepted.
    EXPECT_FALSE(isMailAddress("jan@"));
    EXPECT_TRUE(isMailAddress(" MAILTO:jan@example.be"));
}

TEST(Smtp, AnAccentedSubjectIsAnEncodedWord)
{
    MailMessage message = weighingsMail();
    message.subject = "Wegingen één";
    const QByteArray mime = mimeMessage(message, "grens");
    // UTF-8 bytes first, then base64: the two accented letters make 14 bytes of the 12 characters.
    EXPECT_THAT(mime.toStdString(),
                HasSubstr("Subject: =?UTF-8?B?" + QString("Wegingen één").toUtf8().toBase64().toStdString() + "?="));
    EXPECT_THAT(mime.toStdString(), HasSubstr("To: Jan@Example.be\r\n"));
}

TEST(Smtp, AnAttachmentHasTheTypeOfItsFile)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        const char* type;
    };
    for (const Case& c : {Case{"factuur 12.pdf", "application/pdf"}, Case{"wegingen.csv", "text/csv"},
                          Case{"wegingen.zzq", "application/octet-stream"}}) {
        const QString file = folder.filePath(c.name);
        // The same PDF-like text goes into all three files, so only the name can decide: the .csv
        // stays `text/csv` and the unknown .zzq falls back to `application/octet-stream`.
        replaceFile(file, "%PDF-1.4\n");
        const std::string mime = mimeMessage(weighingsMail(file), "grens").toStdString();
        EXPECT_THAT(mime, HasSubstr(std::string("Content-Type: ") + c.type + "; name=\"" + c.name + "\"")) << c.name;
    }
}

} // namespace
} // namespace quendral

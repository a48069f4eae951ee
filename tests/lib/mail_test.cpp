/*
 * Checks how the mail settings become a server description and how a file mail then reaches its
 * recipients. A small SMTP server inside the test takes the messages, so envelopes and contents
 * can be compared as they arrived. The settings are shared state that each test fills before
 * sending. Sending goes two ways: with overSmtp one message carries all recipients, without it
 * each recipient gets a message of their own.
 */
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "support/io/smtp_test_server.h"
#include "support/lib/dossier_test.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct MailServerSettings : DossierTest {};

TEST_F(MailServerSettings, SecureAsksForTlsPortZeroIsTwentyFiveAndOnlyBasicLogsIn)
{
    struct Case {
        bool secure;
        int port;
        int authenticate;
        SmtpSecurity security;
        int usedPort;
        bool logsIn;
    };
    // Port 0 becomes 25. A secure connection on 465 speaks TLS from the start, on 587 it upgrades
    // with STARTTLS. Of the authenticate values 0, 1 and 2, only 2 logs in.
    for (const Case& each :
         {Case{false, 0, 0, SmtpSecurity::None, 25, false}, Case{true, 587, 1, SmtpSecurity::StartTls, 587, false},
          Case{true, 465, 2, SmtpSecurity::Tls, 465, true}}) {
        sysvar.email_cdo_secure = each.secure;
        sysvar.email_cdo_port = each.port;
        sysvar.email_cdo_authenticate = each.authenticate;
        const SmtpServer server = cdoServer();
        EXPECT_EQ(server.security, each.security) << each.port;
        EXPECT_EQ(server.port, each.usedPort);
        EXPECT_EQ(server.authenticate, each.logsIn);
    }
}

TEST_F(MailServerSettings, AFileMailedOverTheServerArrivesFromTheSettingsSender)
{
    const SmtpTestServer smtp;
    // The spaces around the server name have to be trimmed before connecting.
    sysvar.email_cdo_server = " 127.0.0.1 ";
    sysvar.email_cdo_port = smtp.port();
    sysvar.email_cdo_from = "weegbrug@example.be";
    const QString file = dossier.homePath("dag.csv");
    replaceFile(file, "1;2\r\n");
    sendFileMail({.address = "MAILTO:Jan@Example.be; piet@example.be",
                  .subject = "Dag",
                  .body = "Bijlage",
                  .attachment = file,
                  .overSmtp = true});
    ASSERT_EQ(smtp.messages().size(), 1);
    // The MAILTO: prefix is gone, the addresses are in lower case, and the list was split at the
    // semicolon.
    EXPECT_THAT(smtp.envelope(1), ElementsAre("weegbrug@example.be", "jan@example.be", "piet@example.be"));
    EXPECT_THAT(smtp.messages()[0].toStdString(), HasSubstr("filename=\"dag.csv\""));

    // A server that is not there is said in its words, and nothing else arrives.
    sysvar.email_cdo_port = 1;
    EXPECT_THROW(sendFileMail({.address = "jan@example.be", .subject = "Dag", .overSmtp = true}), TransferError);
    EXPECT_THROW(sendFileMail({.address = "jan@example.be", .subject = "Dag"}), TransferError);
    EXPECT_EQ(smtp.messages().size(), 1);
}

TEST_F(MailServerSettings, TheMailSystemsWaySendsOneToEachWithTheProfilesLogIn)
{
    const SmtpTestServer smtp(false, "weegbrug", "geheim");
    sysvar.email_cdo_server = "127.0.0.1";
    sysvar.email_cdo_port = smtp.port();
    sysvar.email_cdo_from = "weegbrug@example.be";
    sysvar.mailuser = "weegbrug";
    sysvar.mailpw = "fout";
    const FileMail mail{.address = "jan@example.be;piet@example.be", .subject = "Dag"};
    // The wrong password has to stop the mail before anything is delivered.
    EXPECT_THROW(sendFileMail(mail), TransferError);
    EXPECT_TRUE(smtp.messages().isEmpty());

    sysvar.mailpw = "geheim";
    sendFileMail(mail);
    ASSERT_EQ(smtp.messages().size(), 2);
    // Envelopes are counted from 1, so this is the second message, with piet as its only
    // recipient.
    EXPECT_THAT(smtp.envelope(2), ElementsAre("weegbrug@example.be", "piet@example.be"));

    // A recipient that is no address is refused by name, and nothing goes.
    try {
        // The first address is good, yet the count stays at 2: all addresses are checked before
        // the first message leaves.
        sendFileMail({.address = "jan@example.be;kantoor", .subject = "Dag"});
        FAIL();
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(), HasSubstr("kantoor"));
    }
    EXPECT_EQ(smtp.messages().size(), 2);
}

} // namespace
} // namespace quendral

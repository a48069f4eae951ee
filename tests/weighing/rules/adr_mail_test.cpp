/*
 * Tests the mail that warns of ADR data about to expire, sent to a local mail server with the
 * clock under the test's control. The fixture stores four records around the limit of seven days,
 * and run starts the check and waits until its background work has ended. The tests then read two
 * results: the mails that arrived, and the stamps on the records, which hold back a repeat for
 * three days.
 */
#include "lib/settings/sysvar.h"
#include "platform/base/background.h"
#include "platform/db/data.h"
#include "schema/chauffeur.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "support/io/smtp_test_server.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/access/adr_mail.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A tractor whose ADR runs out in five days, one that is valid for a month, a trailer whose first control date has
/// passed and a driver whose certificate runs out in a week; the mail looks seven days ahead.
struct AdrMailTest : DossierTest {
    AdrMailTest()
    {
        // The clock is set first because the dates below count from it. Today is 4 January 2027,
        // so the limit is 11 January: the tractor that expires on the 9th and the driver on the
        // 10th fall within it, the other tractor on 3 February does not.
        clock.setNow(DateTime(Date(2027, 1, 4), 8, 0));
        sysvar.email_cdo_server = "127.0.0.1";
        sysvar.email_cdo_port = smtp.port();
        sysvar.email_cdo_from = "weegbrug@example.be";
        // The blanks around the address are there to show that they are removed before sending.
        sysvar.autoevents_adr_email = " adr@example.be ";
        sysvar.autoevents_adr_melding_dagen_vooraf = 7;

        Tarra expiring;
        expiring.tar_nrplaat = "1-ABC-123";
        expiring.tar_adrcertificaat = true;
        expiring.tar_gebruik = clock.today() + 5;
        insert(expiring);
        Tarra valid;
        valid.tar_nrplaat = "1-XYZ-999";
        valid.tar_adrcertificaat = true;
        valid.tar_gebruik = clock.today() + 30;
        insert(valid);
        Tarra_oplegger trailer;
        trailer.to_code = "Q-AAA-1";
        // The trailer has no certificate set, so its control date alone must get it listed.
        trailer.to_controle_datum1 = clock.today() - 1;
        insert(trailer);
        Chauffeur driver;
        driver.ch_code = "JAN";
        driver.ch_adrcertificaat = true;
        driver.ch_gebruik = clock.today() + 6;
        insert(driver);
    }

    void run()
    {
        bool ended = false;
        // The callback writes to a local variable, so the background work has to finish before
        // this function returns. It must also be called when the mail fails.
        autoevents_controle_adr([&] { ended = true; });
        finishBackgroundWork();
        ASSERT_TRUE(ended);
    }

    /// The text of the n-th mail, which is sent in base64.
    std::string textOf(int n) const
    {
        const QString mail = smtp.messages().value(n);
        // The body starts after the first empty line. The line breaks still in front of it do no
        // harm, as fromBase64 skips characters outside its alphabet.
        return QString::fromUtf8(QByteArray::fromBase64(mail.mid(mail.indexOf("\r\n\r\n")).toLatin1())).toStdString();
    }

    static DateTime stampOf(const QString& plate) { return find(Tarra::code, plate).value().tar_gemeld_op; }

    // Members are built before the constructor's body runs, so the port is known when the settings
    // are filled in.
    SmtpTestServer smtp;
};

TEST_F(AdrMailTest, ListsWhatRunsOutAndStampsItOnceTheMailHasGone)
{
    run();
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_THAT(smtp.messages()[0].toStdString(), HasSubstr("Subject: Controle adr gegevens"));
    const std::string mail = textOf(0);
    // The date in the heading is the limit, not today: 4 January plus seven days.
    EXPECT_THAT(mail, HasSubstr("Overzicht van gegevens die zullen vervallen zijn op : 11/01/2027\r\n"));
    EXPECT_THAT(mail, HasSubstr("Trekkers :\r\n\r\n1-ABC-123 - "));
    EXPECT_THAT(mail, HasSubstr("Opleggers : \r\n\r\nQ-AAA-1 - "));
    EXPECT_THAT(mail, HasSubstr("Chauffeurs : \r\n\r\nJAN - "));
    EXPECT_THAT(mail, Not(HasSubstr("1-XYZ-999")));
    EXPECT_EQ(smtp.envelope(1).value(1), "adr@example.be");
    EXPECT_EQ(stampOf("1-ABC-123"), clock.now());
    EXPECT_TRUE(stampOf("1-XYZ-999").isEmpty());
    EXPECT_EQ(find(Chauffeur::code, QString("JAN")).value().ch_gemeld_op, clock.now());

    // Not again within three days; after them, again while it still runs out.
    clock.setNow(clock.now() + std::chrono::hours(48));
    run();
    EXPECT_EQ(smtp.messages().size(), 1);
    // Together 73 hours have passed, one more than three days. It is now 7 January, and the
    // tractor is still valid until the 9th.
    clock.setNow(clock.now() + std::chrono::hours(25));
    run();
    ASSERT_EQ(smtp.messages().size(), 2);
    EXPECT_THAT(textOf(1), HasSubstr("1-ABC-123"));
}

TEST_F(AdrMailTest, AMailThatFailsStampsNothingAndNothingRunningOutSendsNone)
{
    // No mail server is expected on port 1, so the sending fails.
    sysvar.email_cdo_port = 1;
    run();
    EXPECT_TRUE(stampOf("1-ABC-123").isEmpty()) << "the warning is not lost for three days";

    sysvar.email_cdo_port = smtp.port();
    // With no days ahead, the tractor and the driver are not due yet. The trailer's control date
    // has already passed and would still cause a mail, so it is cleared below.
    sysvar.autoevents_adr_melding_dagen_vooraf = 0;
    Tarra_oplegger trailer = find(Tarra_oplegger::code, QString("Q-AAA-1")).value();
    trailer.to_controle_datum1 = {};
    update(trailer);
    run();
    // This covers both runs: the failed one delivered nothing, and the second had nothing to send.
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_TRUE(stampOf("1-ABC-123").isEmpty());
}

} // namespace
} // namespace quendral

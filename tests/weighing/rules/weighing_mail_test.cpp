/*
 * Tests the daily mail with the table of complete weighings, first the rule that says when it is
 * due and then the whole way to a local SMTP server. A tick lets the schedule start its work and
 * waits for it: the table is written to the mail folder, sent, and only then are its weighings
 * marked as transferred. The tests break this path at the folder, the server and the lock, and
 * check that nothing is marked, so that a later attempt can still send. Settings and the time of
 * the last mail live in the shared sysvar.
 */
#include "lib/appl/services.h"
#include "lib/mail/smtp_mail.h"
#include "lib/settings/sysvar.h"
#include "platform/base/background.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/io/formats/dbf.h"
#include "schema/weeg.h"
#include "support/base/test_clock.h"
#include "support/io/smtp_test_server.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/mail/weighing_mail.h"

#include <gmock/gmock.h>

namespace quendral {
namespace {

using testing::HasSubstr;

DateTime at(int day, int hour, int minute, int second = 0)
{
    // January 2027: the 4th is a Monday.
    return DateTime(Date(2027, 1, day), hour, minute, second);
}

TEST(WeighingMailTimes, AreDueOnceTheirTimeHasPassedOnTheirDay)
{
    // sysvar is shared by the whole program, so the test starts from clean values and resets them
    // again at the end.
    sysvar.reset();
    sysvar.mailmon = true;
    sysvar.mailmontime = "07:30";
    sysvar.mailwen = true;
    // Wednesday is switched on, but its time is blank and so not valid.
    sysvar.mailwentime = "  :  ";
    struct Case {
        DateTime now;
        DateTime lastSent;
        bool due;
    };
    // An empty lastSent means that no mail has gone yet. On Monday at 07:31 the mail is due in
    // that case, but not if it went at 07:30:40 that same day.
    for (const Case& each : {
             Case{at(4, 7, 29, 59), {}, false}, Case{at(4, 7, 30, 40), {}, true},
             Case{at(4, 7, 31, 5), {}, true},        // a tick that missed the minute still sends
             Case{at(4, 15, 0), at(1, 7, 30), true}, // last week's does not count
             Case{at(4, 7, 31), at(4, 7, 30, 40), false}, Case{at(5, 7, 30), {}, false}, // Tuesday has no mail
             Case{at(6, 7, 30), {}, false}, // nor has a day without a valid time
         }) {
        EXPECT_EQ(isWeighingMailDue(each.now, each.lastSent), each.due) << each.now.toString().toStdString();
    }
    sysvar.reset();
}

/// A dossier with two complete weighings, one open and one already transferred, and Monday's mail at 07:30.
struct WeighingMailTest : DossierTest {
    WeighingMailTest()
    {
        // The schedule reaches the sending code through this hook, so it has to be set before the
        // first tick.
        applServices.mailWeighingTable = sendWeighingTable;
        sysvar.email_cdo_server = "127.0.0.1";
        // The server is a member and was built before this body runs, so its port is known here.
        sysvar.email_cdo_port = smtp.port();
        sysvar.email_cdo_from = "weegbrug@example.be";
        // The spaces are deliberate: the envelope must carry the bare address.
        sysvar.mailto = " kantoor@example.be ";
        sysvar.mailsubject = "Wegingen";
        sysvar.mailbody = "In bijlage";
        sysvar.mailpath = dossier.homePath("Mail");
        QDir().mkpath(sysvar.mailpath);
        sysvar.mailmon = true;
        sysvar.mailmontime = "07:30";

        // V is a complete weighing and G an open one. Of these four, just the first two belong in
        // the table.
        addWeighing("000001", "V", false);
        addWeighing("000002", "V", false);
        addWeighing("000003", "G", false);
        addWeighing("000004", "V", true);
    }

    static void addWeighing(const QString& nr, const QString& status, bool transferred)
    {
        Weeg wg;
        wg.wg_code = "00" + nr;
        wg.wg_nr = nr;
        wg.wg_status = status;
        wg.wg_transfer = transferred;
        insert(wg);
    }

    // sendDue starts the work and finishBackgroundWork completes it, so the checks after a tick
    // see the final state. A schedule that is still running here would make them unreliable.
    void tick()
    {
        weighingMailSchedule().sendDue();
        finishBackgroundWork();
        ASSERT_FALSE(weighingMailSchedule().isRunning());
    }

    static bool transferred(const QString& nr) { return find(Weeg::nr, nr).value().wg_transfer; }

    // Just over a minute past Monday's time, so the first tick finds the mail due.
    TestClock clock{at(4, 7, 31, 5)};
    SmtpTestServer smtp;
};

TEST_F(WeighingMailTest, ArrivesWithTheTableOfCompleteWeighingsAndMarksThemOnceItHasGone)
{
    tick();
    ASSERT_EQ(smtp.messages().size(), 1);
    const std::string mail = smtp.messages()[0].toStdString();
    EXPECT_THAT(mail, HasSubstr("Subject: Wegingen"));
    EXPECT_THAT(mail, HasSubstr("filename=\"expwg.dbf\""));
    EXPECT_EQ(smtp.envelope(1).value(1), "kantoor@example.be");

    // Reads back the file that was mailed. Its texts are padded to the width of their column,
    // hence the trimming.
    const DbfTable table = readDbf(sysvar.mailpath + "/expwg.dbf");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.value(0, "wg_nr").text().trimmed(), "000001");
    EXPECT_EQ(table.value(1, "wg_nr").text().trimmed(), "000002");
    EXPECT_TRUE(transferred("000001"));
    EXPECT_TRUE(transferred("000002"));
    EXPECT_FALSE(transferred("000003")) << "an open weighing waits until it is complete";

    // Once a day: the next minute, and a later weighing, wait for the next mail.
    addWeighing("000005", "V", false);
    clock.setNow(at(4, 7, 32));
    tick();
    EXPECT_EQ(smtp.messages().size(), 1);
    EXPECT_FALSE(transferred("000005"));
}

TEST_F(WeighingMailTest, AFailedMailMarksNothingAndTheNextTickTriesAgain)
{
    // The test server does not listen on port 1, so the table can be written but the mail cannot
    // leave.
    sysvar.email_cdo_port = 1;
    tick();
    EXPECT_FALSE(transferred("000001"));
    EXPECT_TRUE(sysvar.maillaatst.trimmed().isEmpty()) << "a mail that did not go is not the day's mail";

    clock.setNow(at(4, 7, 32));
    sysvar.email_cdo_port = smtp.port();
    tick();
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_TRUE(transferred("000001"));
    EXPECT_TRUE(transferred("000002"));

    clock.setNow(at(4, 7, 33));
    tick();
    EXPECT_EQ(smtp.messages().size(), 1) << "once it went, the day's mail is done";
}

TEST_F(WeighingMailTest, ATableThatCannotBeWrittenIsTriedAgainOnceItsFolderExists)
{
    // This folder does not exist, so the attempt ends before there is anything to send.
    sysvar.mailpath = dossier.homePath("Nergens");
    tick();
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_FALSE(transferred("000001"));

    QDir().mkpath(sysvar.mailpath);
    // Ten minutes past the set time the mail is still due, since it has not gone today.
    clock.setNow(at(4, 7, 40));
    tick();
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_TRUE(transferred("000001"));
}

TEST_F(WeighingMailTest, IsSentByTheWorkstationThatHoldsItsLock)
{
    {
        // Holds the lock under the name that the schedule uses, until the end of this block.
        const Lock elsewhere(QString("weighing mail"));
        tick();
    }
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_FALSE(transferred("000001"));

    // Another workstation sent it meanwhile.
    sysvar.maillaatst = at(4, 7, 31).toIso();
    sysvar.save();
    sysvar.maillaatst.clear();
    tick();
    EXPECT_TRUE(smtp.messages().isEmpty());
}

TEST_F(WeighingMailTest, TheButtonSendsAtOnceAndRaisesWhatTheServerSaid)
{
    // Tuesday has no mail of its own, which shows that the button does not look at the schedule.
    clock.setNow(at(5, 12, 0));
    sendWeighingMailNow();
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_TRUE(transferred("000002"));

    addWeighing("000005", "V", false);
    sysvar.email_cdo_port = 1;
    // A failure reaches the person at the button as an exception, and the weighing stays unmarked
    // for the next mail.
    EXPECT_THROW(sendWeighingMailNow(), std::exception);
    EXPECT_FALSE(transferred("000005"));

    sysvar.mailto = "geen adres";
    // The server works again, so the address alone can be the cause of this error.
    sysvar.email_cdo_port = smtp.port();
    EXPECT_THROW(sendWeighingMailNow(), Error);
    EXPECT_FALSE(transferred("000005"));
}

} // namespace
} // namespace quendral

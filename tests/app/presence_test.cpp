/*
 * Tests how running copies of the program know and reach one another. Each copy holds an Id file
 * open in its dossier; a file that nobody holds is what a dead copy left behind. Orders are sent
 * to a copy by way of its Id file and picked up by MessageWatch, while ShutdownWatch acts on the
 * time set in sysvar. Both watches run on the test clock, but tests with a second process or
 * instance wait in real time.
 */
#include "app/presence/presence.h"

#include "app/presence/single_instance.h"
#include "app/presence/watches.h"
#include "lib/appl/services.h"
#include "support/app/app_test.h"

#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QTest>

#include <csignal>
#include <sys/wait.h>

namespace quendral {
namespace {

using testing::ElementsAre;

struct PresenceTest : AppTest {
    PresenceTest()
    {
        // Makes this copy's own Id file, whose path is then in appl.logfile_file. The tests send
        // their orders there.
        presence.userid_make();
        // Counts the shutdowns instead of ending the test process.
        applServices.shutDown = [this] { ++shutdowns; };
    }

    void answerLastChance(const QString& button)
    {
        onDialog("timed_message", [button](const FormDriver& question) { question.click(button); });
    }

    Presence presence;
    int shutdowns = 0;
};

TEST_F(PresenceTest, TheListShowsRunningCopiesOfAllDossiersAndClearsAwayTheOthers)
{
    const QString stale = dossier.writeFile("Id/user_00000000.Id", "USER ID  - GONE");
    // Held for the whole test, so it passes for a running copy in another dossier. The stale file
    // above has no holder and goes when the list opens.
    const auto elsewhere = HeldFile::tryHold(dossier.writeFile("../ZUID.DOS/ID/user_11111111.id", "USER ID  - ZUID"),
                                             HeldFile::Mode::Shared);
    const FormDriver list = open("tmquserlog");
    EXPECT_THAT(
        list.choices("lstUsers"),
        ElementsAre("USER ID  - " + networkIdentity() + " - 10/03/2026 09:30:00 - quendral", "USER ID  - ZUID"));
    EXPECT_FALSE(QFile::exists(stale));
    list.snapshot("tmquserlog-filled");

    onDialog("tmquserlog_message", [](const FormDriver& ask) { ask.enter("edtMessage", "Café").click("btOk"); });
    list.click("btSend");
    EXPECT_EQ(takeOrder(), "*MCafé");
    onDialog("tmquserlog_message", [](const FormDriver& ask) {
        ask.enter("edtMessage", "weg").choose("cboKind", "Programma afsluiten").click("btOk");
    });
    list.click("btSend");
    // A quit order drops the text that was entered. Taking an order also removes it, so the next
    // call finds nothing.
    EXPECT_EQ(takeOrder(), "*Q");
    EXPECT_EQ(takeOrder(), "");
}

/// A copy of the program that holds its Id file, with its line, until it is killed.
pid_t holdUntilKilled(const QString& idFile, const QString& line)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The child never leaves the loop below, so it neither releases the file nor runs the rest
        // of the test. A kill therefore leaves the Id file behind, as a crash would.
        const auto held = HeldFile::tryHold(idFile, HeldFile::Mode::Shared, toWindows1252(line));
        for (;;)
            ::pause();
    }
    return child;
}

TEST_F(PresenceTest, ALogInClearsTheIdFilesOfKilledCopiesOfThisWorkstationOnly)
{
    const QString here = "USER ID  - " + networkIdentity() + " - 10/03/2026 08:00:00 - quendral";
    const QString killed = appl.path("Id/user_00000001.Id");
    const pid_t copy = holdUntilKilled(killed, here);
    // Without this wait the kill could come before the child has made and locked its file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(killed) && !isFreeToWrite(killed); }));
    // Leaves a message file beside the Id file, which has to be cleared away with it.
    sendOrder(killed, "*MKoffie");
    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);

    const QString running = appl.path("Id/user_00000002.Id");
    const auto held = HeldFile::tryHold(running, HeldFile::Mode::Shared, toWindows1252(here));
    // Whether another workstation still runs, a share may not tell; and a copy that starts holds its file, then writes.
    const QString elsewhere = dossier.writeFile("Id/user_00000003.Id", "USER ID  - ZUID # jan - 10/03/2026 - quendral");
    const QString starting = dossier.writeFile("Id/user_00000004.Id", "");

    presence.userid_make();
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_FALSE(QFile::exists(appl.path("Id/user_00000001.msg")));
    for (const QString& kept : {running, elsewhere, starting, appl.logfile_file})
        EXPECT_TRUE(QFile::exists(kept)) << kept.toStdString();
}

TEST_F(PresenceTest, ASecondCopyAsksTheFirstToComeForward)
{
    SingleInstance first("Quendral - Zand NV");
    bool asked = false;
    first.whenAsked([&] { asked = true; });
    EXPECT_TRUE(SingleInstance("Quendral - Grind NV").isFirst());

    const SingleInstance second("Quendral - Zand NV");
    ASSERT_FALSE(second.isFirst());
    second.displayinstance();
    // The request comes in through the event loop, so the test has to let that run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
}

TEST_F(PresenceTest, AQuitOrderCountsDownAndCanBeCancelled)
{
    const MessageWatch watch;
    sendOrder(appl.logfile_file, "*Q");
    clock.advance(2s);
    sendOrder(appl.logfile_file, "*MKoffie");
    clock.advance(28s);
    // The order is seen after 2 seconds and each 2 seconds bring a notice: 30, 28 and so on down
    // to 2 makes 15 of them in the 30 seconds that have passed.
    EXPECT_EQ(user.notices.size(), 15);
    EXPECT_EQ(user.notices.first(), "Programma zal binnen 30 seconden worden afgesloten");
    EXPECT_EQ(user.notices.last(), "Programma zal binnen 2 seconden worden afgesloten");

    answerLastChance("btCancel");
    clock.advance(2s);
    // The message sent during the countdown has waited and is shown once the quitting is
    // cancelled.
    onDialog("timed_message", [](const FormDriver& message) {
        EXPECT_EQ(message.text("lblText"), "Koffie");
        message.type("\n");
    });
    clock.advance(2s);
    EXPECT_EQ(shutdowns, 0);

    sendOrder(appl.logfile_file, "*Q");
    // Nobody presses a button this time. The question runs out while its 5 seconds pass, and the
    // program shuts down.
    onDialog("timed_message", [this](const FormDriver&) { clock.advance(5s); });
    clock.advance(40s);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(PresenceTest, ABadgeEventAsksForItsStateOnce)
{
    FormOpener* real = setFormOpener(&forms);
    const MessageWatch watch;
    for (const int state : {1, 2}) {
        // State 1 opens nothing and state 2 opens the touch screen. The 6 seconds that follow
        // would show up any repeated question as an extra call.
        forms.results["badgestatusopvragen"] = state;
        deskRequested({DeskRequest::Kind::AskState, "0042"});
        clock.advance(6s);
    }
    setFormOpener(real);
    EXPECT_THAT(forms.calls,
                ElementsAre("run badgestatusopvragen", "run badgestatusopvragen", "open touchscreen_badge_ingave"));
}

TEST_F(PresenceTest, TheShutdownTimeClosesTheFormsAndEndsTheProgram)
{
    sysvar.shutdown_time = "17:30";
    const ShutdownWatch watch;
    const FormDriver form = open("tmqinfo");
    // The clock starts at 09:30, so this is 29 seconds past 17:30, with one notice for each
    // second. The next second brings the question.
    clock.advance(8h + 29s);
    EXPECT_EQ(user.notices.size(), 29);
    EXPECT_TRUE(form.isOpen());

    answerLastChance("btOk");
    clock.advance(1s);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_FALSE(form.isOpen());
}

TEST_F(PresenceTest, NoShutdownWithoutATimeAfterALateLogInOrOnceCancelled)
{
    for (const char* time : {"", "  :  ", "00:00", "09:29"}) {
        // Each round starts again at 09:30, so 09:29 is just past. The 25 hours take in that time
        // on the next day too, and even then nothing happens.
        clock.setNow(DateTime(today(), 9, 30));
        sysvar.shutdown_time = time;
        const ShutdownWatch watch;
        clock.advance(25h);
    }
    EXPECT_THAT(user.notices, ElementsAre());

    sysvar.shutdown_time = "11:00";
    const ShutdownWatch watch;
    answerLastChance("btCancel");
    // The loop has left the clock at 10:30, so 11:00 is half an hour away. It passes twice in
    // these 48 hours, and the one cancellation holds for both.
    clock.advance(48h);
    EXPECT_EQ(shutdowns, 0);
}

} // namespace
} // namespace quendral

/*
 * Plays a badge terminal against the link of reader 1 and checks the bytes written back, the
 * link's status and its text, and what becomes of each badge. The first fixture keeps the line in
 * memory: a test feeds frames in, moves the clock and reads what was written meanwhile. The second
 * runs the simulated terminal over a socket, so there the event loop has to turn along with the
 * clock. Setup, language and indicator state are globals, which is why they are filled in before a
 * reader is built and why a test that changes appl.taal sets it back to "N".
 */
#include "devices/hubs/comm_closing.h"
#include "lib/appl/appl.h"
#include "schema/badgereg2.h"
#include "schema/badges.h"
#include "schema/codes/badges.h"
#include "sim/devices/tcp_badge_terminal.h"
#include "stations/readers/tcp_terminal_link.h"
#include "support/devices/devices_test.h"
#include "support/devices/memory_tcp.h"
#include "support/lib/scripted_messages.h"
#include "weighing/rules/access/badges.h"

#include <QCoreApplication>
#include <QThread>

namespace quendral {
namespace {

using testing::ElementsAre;
using Status = TcpTerminalLink::Status;

/// Reader 1 on TCP, its terminal played in memory.
struct TcpTerminal : DevicesTest {
    // Only prepares the setup and two cards; the reader itself is built in open(), so a test can
    // still change the language or stop the port from listening before the link starts. Card
    // 000001 is the one that gets access, 000002 is known but Free and is turned away.
    TcpTerminal()
    {
        BadgeReaderSetup& setup = tBadge[1];
        setup.prot = BadgeProtocol::Tcp;
        setup.ip = "127.0.0.1";
        setup.firma = "0042";
        setup.ParRec.bp_gseweeg = setup.ParRec.bp_messgse = 1;
        sysvar.controlenul = false;
        // Each write of the program becomes one entry in heard, so the tests can check the number
        // and order of writes as well as their bytes.
        ports.farEnd = [this](const QByteArray& bytes) { heard << bytes; };
        for (const auto& [number, state] : {std::pair{"000001", Toestand::Continuous}, {"000002", Toestand::Free}}) {
            Badges card;
            card.bd_code = card.bd_badgenr = number;
            card.bd_toestand = state;
            insert(card);
        }
    }

    void open()
    {
        // Building the reader starts the link. The 10ms that follow let it connect and write its
        // first frame, so heard already holds the initialise frame when open() returns.
        reader.emplace(1);
        reader->link.onClose = [this] { closed = true; };
        clock.advance(10ms);
    }

    /// What the terminal says, and what the program wrote back meanwhile.
    QByteArrayList say(const QByteArray& bytes)
    {
        // Cleared first, so that what is returned was written after these bytes arrived. The 100ms
        // give the link time to react, and the exchange leaves heard empty for the next call.
        heard.clear();
        ports.say(bytes);
        clock.advance(100ms);
        return std::exchange(heard, {});
    }

    // Both frames are needed and in this order: the link answers the Y with *01E1, and goes
    // on-line at the E. The ASSERT leaves this helper alone, not the test that called it.
    void bringOnLine()
    {
        open();
        say("*01AY\r");
        say("*01AE\r");
        ASSERT_EQ(link().status(), Status::OnLine);
    }

    TcpTerminalLink& link() { return reader->link; }

    // Declared before reader, as heard is, so both are destroyed after it and are still there
    // while the reader is taken down.
    MemoryTcpPorts ports;
    QByteArrayList heard;
    // Optional, so that a test with several passes can reset it and open a fresh reader in the
    // next pass.
    std::optional<TcpBadgeReader> reader;
    bool closed = false;
};

// Follows the start frame by frame: the link writes its initialise frame, answers the terminal's Y
// with *01E1, and is on-line after the E, to which it writes nothing. From then on an event such
// as BP gets *01Q.
TEST_F(TcpTerminal, TheHandshakeBringsItOnLineAndEveryEventIsAcknowledged)
{
    open();
    EXPECT_THAT(ports.connections, ElementsAre("127.0.0.1:10001"));
    EXPECT_THAT(heard, ElementsAre("*01Y990202020202020202"
                                   "00421\r"));
    EXPECT_EQ(link().statusText, "Initializing 127.0.0.1");
    // A badge before the terminal is on-line is acknowledged, and not answered.
    EXPECT_THAT(say("*01AR00000001\r"), ElementsAre("*01Q\r"));
    EXPECT_THAT(say("*01AY\r"), ElementsAre("*01E1\r"));
    EXPECT_THAT(say("*01AR00000001\r"), ElementsAre("*01Q\r"));
    EXPECT_THAT(say("*01AE\r"), ElementsAre());
    EXPECT_EQ(link().status(), Status::OnLine);
    EXPECT_EQ(link().statusText, "on-line");

    EXPECT_THAT(say("*01BP\r"), ElementsAre("*01Q\r"));
    EXPECT_EQ(link().statusText, "on-line : 127.0.0.1");
    // The newest line is at the front. Sections count from zero, so this is the third field
    // between double blanks, in a line that begins with O for what went out.
    EXPECT_EQ(link().communication.front().section("  ", 2), "Q");
    EXPECT_TRUE(link().communication.front().startsWith("O  "));
}

TEST_F(TcpTerminal, ItsStateIsShownInTheOperatorsLanguage)
{
    // Set before open(), because the first text is made as soon as the link starts.
    appl.taal = "F";
    open();
    EXPECT_EQ(link().statusText, "Initialisation 127.0.0.1");
    say("*01AY\r");
    say("*01AE\r");
    EXPECT_EQ(link().statusText, "en ligne");
    say("*01BP\r");
    EXPECT_EQ(link().statusText, "en ligne : 127.0.0.1");
    appl.taal = "N";
}

// Each badge is acknowledged with *01Q first and answered after that: *01A60 turns it away, *01A64
// lets it in. Both the known but Free card and the unknown number are refused.
TEST_F(TcpTerminal, AKnownBadgeThatIsNotFreeGetsAccessAndStartsTheCycle)
{
    bringOnLine();
    // The badge that gets access comes last, so the cycle checked after the loop is the one it
    // started.
    const struct {
        QByteArray badge;
        QByteArray answer;
    } cases[] = {{"000002", "*01A60\r"}, {"999999", "*01A60\r"}, {"000001", "*01A64\r"}};
    for (const auto& [number, answer] : cases) {
        SCOPED_TRACE(number.toStdString());
        EXPECT_THAT(say("*01CR00" + number + '\r'), ElementsAre("*01Q\r", answer));
        // The number is shown for refused badges too, not just for the one that gets in.
        EXPECT_EQ(link().shownBadge, number);
    }
    EXPECT_EQ(gse[1].Cyclussen.badge, "000001");

    // Two frames in one arrival are each handled; a reader without an indicator still answers.
    gse[1].Cyclussen.badge.clear();
    // With no indicator behind the reader the badge still gets *01A64, but no cycle takes its
    // number. The DP frame is only acknowledged, the ER frame acknowledged and answered, which
    // makes three writes.
    tBadge[1].ParRec.bp_gseweeg = 0;
    EXPECT_THAT(say("*01DP\r*01ER00000001\r"), ElementsAre("*01Q\r", "*01Q\r", "*01A64\r"));
    EXPECT_TRUE(gse[1].Cyclussen.badge.isEmpty());
}

// The language comes from the card, not from appl.taal. The terminal gets the refusal and then the
// reason, filled up to 20 characters: "Weegbrug off-line" has 17 and gets three blanks. The
// registration keeps the reason without them.
TEST_F(TcpTerminal, ABadgeForAnOffLineIndicatorIsTurnedAwayWithTheReasonInTheDriversLanguage)
{
    bringOnLine();
    gse.setoffline(1);
    for (const auto& [language, reason] : {std::pair{"N", "Weegbrug off-line"}, {"F", "Bascule hors ligne"}}) {
        SCOPED_TRACE(language);
        Badges card = *find(Badges::badgenr, "000001");
        card.bd_taal = language;
        update(card);
        EXPECT_THAT(
            say("*01CR00000001\r"),
            ElementsAre("*01Q\r", "*01A60\r", "*01D125401" + QString(reason).leftJustified(20).toLatin1() + '\r'));
        EXPECT_TRUE(gse[1].Cyclussen.badge.isEmpty()) << "no cycle";
        EXPECT_EQ(Cursor<Badgereg2>().lastRecord()->br_geweigerd, reason);
    }
    // One registration for each of the two refusals.
    EXPECT_EQ(Cursor<Badgereg2>().count(), 2);
}

// A number that is too long must not be cut down to one that exists. The first field is 000001
// followed by 194 nines and the last is 0000011, so the first six characters of both are those of
// the card that has access.
TEST_F(TcpTerminal, ABadgeNumberLongerThanItsFieldIsNoBadgeOfOurs)
{
    bringOnLine();
    for (const QByteArray& field : {"000001" + QByteArray(194, '9'), QByteArray(200, 'A'), QByteArray("0000011")}) {
        SCOPED_TRACE(field.left(10).toStdString());
        EXPECT_THAT(say("*01CR00" + field + '\r'), ElementsAre("*01Q\r", "*01A60\r"));
        EXPECT_TRUE(gse[1].Cyclussen.badge.isEmpty()) << "no cycle";
    }
    // The proper number still gets in, so the long frames have not upset the link or left anything
    // behind for the next one.
    EXPECT_THAT(say("*01CR00000001\r"), ElementsAre("*01Q\r", "*01A64\r"));
    EXPECT_EQ(gse[1].Cyclussen.badge, "000001");
}

TEST_F(TcpTerminal, DisplayRequestsAreShownAndKeypadRequestsAnsweredAsTimedOut)
{
    bringOnLine();
    const struct {
        BadgeRequest code;
        Value line;
        QByteArrayList sent;
        std::optional<QString> answer;
    } cases[] = {
        {BadgeRequest::DSP, {}, {"*01D125101Welkom              \r"}, {}},
        {BadgeRequest::DSP, 3, {"*01D125301Welkom              \r"}, {}},
        {BadgeRequest::DSX, 201, {}, {}},
        {BadgeRequest::CLR, {}, {}, {}},
        {BadgeRequest::RCD, 6, {}, "-1"},
        {BadgeRequest::ROC, {}, {}, "-1"},
    };
    for (const auto& [code, line, sent, answer] : cases) {
        SCOPED_TRACE(static_cast<int>(code));
        heard.clear();
        ASSERT_TRUE(badge.setrequest(1, code, "Welkom", line));
        clock.advance(100ms);
        EXPECT_EQ(heard, sent);
        EXPECT_EQ(badge.getrequest(1), answer);
        // Whatever the request was, the slot has to be free again, or the next one could not be
        // put in it.
        EXPECT_EQ(badge[1].Requests.code, BadgeRequest::None);
    }
}

// Walks through the 25s watch. Off-line it sends the initialise frame once more after 25s.
// On-line, the BP at 20s starts the count anew: 20s later nothing has been sent, though 40s have
// passed since the E, and 6s after that the watch has run out.
TEST_F(TcpTerminal, ASilentTerminalIsInitialisedAgainEveryTwentyFiveSeconds)
{
    open();
    heard.clear();
    clock.advance(25s);
    EXPECT_EQ(heard.size(), 1);
    say("*01AY\r");
    say("*01AE\r");
    // On-line, each frame restarts the watch.
    clock.advance(20s);
    say("*01BP\r");
    heard.clear();
    clock.advance(20s);
    EXPECT_THAT(heard, ElementsAre());
    clock.advance(6s);
    EXPECT_THAT(heard, ElementsAre("*01Y990202020202020202"
                                   "00421\r"));
    EXPECT_EQ(link().status(), Status::AwaitInitialised);
}

/// The outcome of a weighing that a silent terminal could not show is shown once it is on-line again, if that is soon
/// enough for its driver to be still there.
TEST_F(TcpTerminal, ATextThatASilentTerminalMissedIsShownOnceItIsBack)
{
    // The text at its full 20 characters, as it has to appear on the line.
    const QByteArray shown = "*01D125101Weging OK           \r";
    for (const auto& [away, told] :
         {std::pair<Milliseconds, bool>(20s, true), std::pair<Milliseconds, bool>(10min, false)}) {
        bringOnLine();
        // One second more than the watch, so the link has already dropped back to AwaitInitialised
        // when the text is requested.
        clock.advance(26s);
        ASSERT_EQ(link().status(), Status::AwaitInitialised);
        ASSERT_TRUE(badge.setrequest(1, BadgeRequest::DSP, "Weging OK"));
        clock.advance(away);
        // Holds in both passes, so a text that waits is kept outside the slot.
        EXPECT_EQ(badge[1].Requests.code, BadgeRequest::None) << "the slot is free for others";
        say("*01AY\r");
        EXPECT_EQ(say("*01AE\r").contains(shown), told) << away.count();
        // A fresh reader for the next pass, so that no text held by this one can be shown there.
        reader.reset();
    }
}

/// A terminal that is connected but does not answer loses what it is sent: one that has not just said something is
/// asked first, and a text that it does not take waits until it answers, while its window says that it does not.
TEST_F(TcpTerminal, ATextWaitsForASilentTerminalWhichIsSaidNotToAnswer)
{
    const QByteArray initialise = "*01Y99020202020202020200421\r";
    const QByteArray shown = "*01D125101Weging OK           \r";
    for (const auto& [language, silent] : {std::pair{"N", "Antwoordt niet"}, {"F", "Ne répond pas"}}) {
        SCOPED_TRACE(language);
        appl.taal = language;
        bringOnLine();
        // Long enough for the terminal not to count as just heard, and well short of the 25s
        // watch, so the initialise frame that follows comes from the request.
        clock.advance(5s);
        heard.clear();
        ASSERT_TRUE(badge.setrequest(1, BadgeRequest::DSP, "Weging OK"));
        clock.advance(100ms);
        EXPECT_THAT(heard, ElementsAre(initialise)) << "asked whether it listens";
        // In all some 18s of silence, still less than the watch: the four or more initialise
        // frames are there because a text is waiting.
        clock.advance(13s);
        EXPECT_EQ(link().statusText, silent);
        EXPECT_TRUE(link().isSilent());
        EXPECT_GE(heard.count(initialise), 4) << "asked again and again while it owes the text";
        EXPECT_FALSE(heard.contains(shown));

        // The Y alone does not release the text; it follows the E, as the single write.
        say("*01AY\r");
        EXPECT_THAT(say("*01AE\r"), ElementsAre(shown));
        EXPECT_FALSE(link().isSilent());
        EXPECT_EQ(link().status(), Status::OnLine);
        EXPECT_NE(link().statusText, silent);
        // Just heard, it is given the next text at once.
        heard.clear();
        ASSERT_TRUE(badge.setrequest(1, BadgeRequest::DSP, "Weging OK"));
        clock.advance(100ms);
        EXPECT_THAT(heard, ElementsAre(shown));
        reader.reset();
    }
    appl.taal = "N";
}

// The status text is sampled every second for a minute and collected in a set, so the one expected
// element means that no other text was seen, not even during the attempts to connect.
TEST_F(TcpTerminal, AnUnreachableTerminalStaysOffLineUntilItConnectsAndAnswers)
{
    for (const auto& [language, offLine] : {std::pair{"N", "Off-line"}, {"F", "Hors ligne"}}) {
        appl.taal = language;
        // Set before open(), so that the first attempt fails too. The second pass needs it again,
        // as the first ended with the port listening.
        ports.listening = false;
        open();
        std::set<QString> shown;
        for (int second = 0; second < 60; ++second) {
            clock.advance(1s);
            shown.insert(link().statusText);
        }
        EXPECT_THAT(shown, ElementsAre(offLine));
        EXPECT_GE(ports.connections.size(), 3);
        EXPECT_TRUE(link().isOffLine());

        // Connected, it stays off-line until the terminal says something.
        ports.listening = true;
        // Time for the next attempt to come round; the link is not told that the port listens now.
        clock.advance(25s);
        ASSERT_TRUE(ports.isConnected());
        EXPECT_EQ(link().statusText, offLine);
        say("*01AY\r");
        EXPECT_FALSE(link().isOffLine());
        say("*01AE\r");
        EXPECT_EQ(link().status(), Status::OnLine);
        EXPECT_NE(link().statusText, offLine);
        reader.reset();
        // Otherwise the attempts of this language would count towards the three expected of the
        // next.
        ports.connections.clear();
    }
    appl.taal = "N";
}

// Closing writes a frame with Y00 where the initialise frame has Y99. When that stays unanswered
// for 25s the link initialises again, still not closed, and the Y that answers this is what ends
// it: onClose is called and the connection is gone.
TEST_F(TcpTerminal, ClosingTakesTheTerminalOffLineEvenWhenItDoesNotAnswerTheClose)
{
    bringOnLine();
    heard.clear();
    commClosing.close();
    clock.advance(100ms);
    EXPECT_THAT(heard, ElementsAre("*01Y000202020202020202"
                                   "00421\r"));
    EXPECT_EQ(link().statusText, "Closing ...");
    heard.clear();
    clock.advance(25s);
    EXPECT_THAT(heard, ElementsAre("*01Y990202020202020202"
                                   "00421\r"));
    EXPECT_FALSE(closed);
    say("*01AY\r");
    clock.advance(200ms);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ports.isConnected());
}

TEST_F(TcpTerminal, ATerminalThatHangsUpEndsTheWindow)
{
    // Stands ready before the line drops, to take the "Close" notice that is expected to be the
    // only one.
    ScriptedMessages user;
    bringOnLine();
    ports.hangUp();
    clock.advance(200ms);
    EXPECT_TRUE(closed);
    EXPECT_THAT(user.notices, ElementsAre("Close"));
}

/// The simulated terminal behind a real socket on 127.0.0.1.
struct SimTcpTerminal : DevicesTest {
    // The terminal member is built before this body runs, so it already has a port to give. That
    // port must be in sysvar before a test builds its reader.
    SimTcpTerminal()
    {
        tBadge[1].prot = BadgeProtocol::Tcp;
        tBadge[1].ip = "127.0.0.1";
        tBadge[1].ParRec.bp_gseweeg = 0;
        sysvar.badgetcpport = terminal.listensOn();
        Badges card;
        card.bd_code = card.bd_badgenr = "000001";
        card.bd_toestand = Toestand::Continuous;
        insert(card);
    }

    // The socket moves in real time and the link in test time, so each step handles the pending
    // events, sleeps briefly and moves the clock by 10ms. The span is test time: 5s is at most 500
    // steps. The condition is asked once more at the end, so one that comes true in the last step
    // still counts.
    bool until(const std::function<bool()>& done, Milliseconds span = 5s)
    {
        for (Milliseconds passed{}; !done() && passed < span; passed += 10ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
            clock.advance(10ms);
        }
        return done();
    }

    sim::TcpBadgeTerminal terminal{1};
};

TEST_F(SimTcpTerminal, ComesOnLineAnswersBadgesAndShowsTexts)
{
    TcpBadgeReader reader(1);
    ASSERT_TRUE(until([&] { return reader.link.status() == Status::OnLine && terminal.isOnLine(); }));
    // Granted before Refused: the verdicts differ, so the second badge cannot pass on the verdict
    // left by the first.
    const struct {
        QString badge;
        sim::TcpBadgeTerminal::Verdict verdict;
    } cases[] = {{"000001", sim::TcpBadgeTerminal::Verdict::Granted},
                 {"000009", sim::TcpBadgeTerminal::Verdict::Refused}};
    for (const auto& [number, verdict] : cases) {
        terminal.presentBadge(number);
        EXPECT_TRUE(until([&] { return terminal.verdict() == verdict; })) << number.toStdString();
    }
    EXPECT_EQ(terminal.acknowledged, 2);

    badge.setrequest(1, BadgeRequest::DSP, "Rijd door", 2);
    EXPECT_TRUE(until([&] { return terminal.displayLine(2) == "Rijd door"; }));

    // The outcome of a weighing for a terminal that is silent for a while is shown once it answers again.
    terminal.silent = true;
    clock.advance(2s);
    badge.setrequest(1, BadgeRequest::DSP, "Weging OK");
    // Runs the full 13s, since the text must not appear while the terminal is silent.
    EXPECT_FALSE(until([&] { return terminal.displayLine(1) == "Weging OK"; }, 13s));
    EXPECT_TRUE(reader.link.isSilent());
    terminal.silent = false;
    EXPECT_TRUE(until([&] { return terminal.displayLine(1) == "Weging OK"; }));
    EXPECT_FALSE(reader.link.isSilent());

    // A silent terminal is initialised again, and comes back.
    terminal.silent = true;
    // 30s leaves room for the 25s watch to run out.
    EXPECT_TRUE(until([&] { return reader.link.status() == Status::AwaitInitialised; }, 30s));
    terminal.silent = false;
    EXPECT_TRUE(until([&] { return reader.link.status() == Status::OnLine; }, 30s));
}

} // namespace
} // namespace quendral

/*
 * Tests the lines of the stream indicators, badge terminals, touch displays, ticket printers and
 * the batch terminal on a scripted COM3. Prepared answers are used up one per send, so their order
 * has to follow the order in which the line asks. What was sent is read from device.heard, and
 * what was understood from the hubs or from the terminal itself. Failed exchanges are repeated,
 * and several tests count the sends to show when a line gives up.
 */
#include "devices/centre/comm_centre.h"
#include "devices/frames/touch_frames.h"
#include "devices/hubs/prt.h"
#include "devices/lines/batch_terminal.h"
#include "lib/settings/ms_sys.h"
#include "support/devices/devices_test.h"

namespace quendral {
namespace {

using testing::ElementsAre;

struct Lines : DevicesTest {
    template <typename Line>
    void start(Line& line, const QString& holder = "Badge [Ingang]")
    {
        line.open(3, {}, holder);
        line.start();
    }

    ScriptedDevice device{devices.ports, "COM3"};
    LineView view;
    CommLog log;
};

TEST_F(Lines, AStreamIndicatorIsOnLineWhileWholeFramesCome)
{
    StreamLine line(2, IndicatorProtocol::Vanst, view, log);
    line.open(3, {}, "Weegbrug 2");
    // Listening starts in the middle of a frame: the first piece has no start mark and is dropped.
    // The second is completed by 340 after a pause of 400 ms, which gives 12340.
    device.say("00000000   12\3\2A0xxx   12");
    clock.advance(400ms);
    EXPECT_EQ(gse[2].Weight, WeightReading());
    device.say("340\3");
    clock.advance(400ms);
    EXPECT_EQ(gse[2].Weight, WeightReading({12340, true}));
    EXPECT_FALSE(gse[2].OffLine);

    // A whole frame with Z as its status does not count as a sign of life. 600 ms after the last
    // good frame the indicator is off line, and the next good one brings it back at once. Status 0
    // means stable here and 4 does not.
    device.say("\2AZxxx   99999\3");
    clock.advance(200ms);
    EXPECT_TRUE(gse[2].OffLine);
    device.say("\2A4xxx     500\3");
    clock.advance(10ms);
    EXPECT_FALSE(gse[2].OffLine);
    EXPECT_EQ(gse[2].Weight, WeightReading({500, false}));
}

TEST_F(Lines, AnAe44IsStartedAgainAfterSilence)
{
    StreamLine line(2, IndicatorProtocol::Orbisant, view, log);
    line.open(3, {}, "Weegbrug 2");
    clock.advance(1s);
    line.recover();
    clock.advance(10ms);
    EXPECT_THAT(device.heard, ElementsAre("SX\r\n", "SX\r\n"));
}

TEST_F(Lines, BadgeTerminalsAreServedInTurnAndRefusalsResent)
{
    BadgeLine line(view, log);
    start(line);
    // The first poll goes out three times, for a refusal and for noise. Reader 2 then has its turn
    // before the second command of reader 1.
    badge.send(1, terminal::poll);
    badge.send(1, terminal::askInputs);
    badge.send(2, terminal::poll);
    // Noise before a badge number is resent; a number that no badge can have is its reader's to refuse.
    device.answers = {"*01N\r", "*0#R00012345\r", "*01R0012'3;4\r", "*02A\r", "*01K004711\r"};
    clock.advance(300ms);

    EXPECT_THAT(device.heard, ElementsAre("*01P\r", "*01P\r", "*01P\r", "*02P\r", "*01I0\r"));
    EXPECT_THAT(badge[1].ResponseBuffer, ElementsAre("*01R0012'3;4\r", "*01K004711\r"));
    // The view masks what was keyed in, while the buffer above holds it in full.
    EXPECT_EQ(view.received, "*01K00******");
    EXPECT_FALSE(badge[1].Busy);
}

TEST_F(Lines, ABadgeTerminalThatNeverAnswersItselfGoesOffLine)
{
    BadgeLine line(view, log);
    start(line);
    // A refusal and a reply from the other terminal are as bad as silence: each ends after one
    // send and ten repeats.
    for (const char* answer : {"", "*01N\r", "*02A\r"}) {
        badge[1].OffLine = false;
        device.heard.clear();
        device.answers = QByteArrayList(20, answer);
        badge.send(1, terminal::poll);
        clock.advance(5600ms);
        EXPECT_TRUE(badge[1].OffLine) << answer;
        EXPECT_EQ(device.heard.size(), 11) << answer;
    }
}

TEST_F(Lines, RepliesFromAnUnknownAddressNeverTakeAReaderOffLine)
{
    BadgeLine line(view, log);
    start(line);
    // Address 07 belongs to no reader. Fifteen such replies are more than the eleven sends that
    // end in off line above, yet they do not count against reader 1.
    device.answers = QByteArrayList(15, "*07A\r") << "*01R00012345\r";
    badge.send(1, terminal::poll);
    clock.advance(2s);
    EXPECT_FALSE(badge[1].OffLine);
    EXPECT_EQ(device.heard.size(), 16);
    EXPECT_THAT(badge[1].ResponseBuffer, ElementsAre("*01R00012345\r"));
}

TEST_F(Lines, ATouchDisplayGetsItsFramesOneAtATime)
{
    // Display 1 answers under address 3, so the reply below starts with 03.
    tSlaveTS[1].address = "03";
    sysvar.rturetrys = 1;
    TouchLine line(view);
    start(line, "TouchDisplay [Paneel]");
    const QByteArray poll = CodeFuncRTU(1).RCL(), reply = rtuFrame("03 01 03 7C7C7C");
    gse.touch.setcommandts(poll);
    gse.touch.setcommandts(poll);
    // Half a reply keeps the second poll waiting. Once the rest has come, that poll is sent and,
    // with rturetrys at 1, repeated once: three sends in all, and then the display is off line.
    device.answers = {reply.left(3)};
    clock.advance(200ms);
    EXPECT_EQ(device.heard.size(), 1);

    device.say(reply.mid(3));
    clock.advance(2s);
    EXPECT_EQ(gse.touch.tsgetresponse(1), reply);
    EXPECT_EQ(device.heard.size(), 3);
    EXPECT_TRUE(gse.touch[1].OffLine);
}

TEST_F(Lines, SerialTicketsGoOutInBlocksAndNoneIsLost)
{
    sysvar.bufferser = 4;
    // Each ticket has its text, number of copies and port. With blocks of 4, two copies of 12345
    // leave as 1234, 5, 1234, 5. The ticket for the absent COM4 stays queued without holding up
    // those behind it.
    prt.serialTickets = {{"away", 1, 4}, {"12345", 2, 3}, {"next", 1, 3}};
    PrinterLine line;
    line.start();
    clock.advance(11s);
    EXPECT_THAT(device.heard, ElementsAre("1234", "5", "1234", "5", "next"));
    EXPECT_FALSE(devices.ports.openedWith("COM3"));
    // It was tried at every tick, and told once.
    EXPECT_THAT(failures, ElementsAre("COM4: poort bestaat niet"));
    failures.clear();

    const ScriptedDevice printer(devices.ports, "COM4");
    clock.advance(2s);
    EXPECT_THAT(printer.heard, ElementsAre("away"));
    EXPECT_TRUE(prt.serialTickets.empty());
}

TEST_F(Lines, ATicketWhosePortBreaksUnderItIsSentAgain)
{
    sysvar.bufferser = 4;
    prt.serialTickets = {{"12345", 1, 3}};
    PrinterLine line;
    line.start();
    // By now the first block is out and the second is not. After the break the ticket starts again
    // from its beginning, so 1234 is heard twice.
    clock.advance(4s);
    devices.ports.unplug("COM3");
    clock.advance(3s);
    devices.ports.plugIn("COM3");
    clock.advance(10s);
    EXPECT_THAT(device.heard, ElementsAre("1234", "1234", "5"));
    EXPECT_TRUE(prt.serialTickets.empty());
    EXPECT_THAT(failures, ElementsAre("COM3: poort bestaat niet"));
    failures.clear();
}

TEST_F(Lines, TheBatchTerminalHandsOverEachConfirmedRecordOnce)
{
    ms_commbatch = 3;
    clock.setNow(DateTime(Date(2025, 3, 7), 9, 4, 59));
    BatchTerminal terminal;
    QStringList records;
    terminal.onRecord = [&] { records << terminal.Batch; };
    terminal.start();
    // 111111 comes in reply to the clock setting and is not handed over. 123456 answers a request
    // for a record, is confirmed with AR and is handed over once. RAT is confirmed too but gives
    // no record.
    device.answers = {"*01009AJ\r", "*01020R111111xxxxxxx\r", "*01021R123456xxxxxxx\r", "*01009AA\r", "*01010RAT\r",
                      "*01009AA\r"};
    clock.advance(7s);
    EXPECT_THAT(device.heard,
                ElementsAre("*01J05\r", "*01T2503075090503\r", "*01R\r", "*01AR\r", "*01R\r", "*01AR\r", "*01R\r"));
    EXPECT_THAT(records, ElementsAre("123456"));

    device.heard.clear();
    clock.advance(5min);
    EXPECT_TRUE(terminal.offLine);
    // Five sends in five minutes, after which the terminal is left alone until start is called
    // again.
    EXPECT_EQ(device.heard.size(), 5);
    terminal.start();
    clock.advance(3s);
    EXPECT_EQ(device.heard.size(), 6);
}

} // namespace
} // namespace quendral

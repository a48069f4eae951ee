/*
 * Runs the serial line of the indicators against a scripted device on COM1. Commands queued in gse
 * leave in turn; a reply that fits is filed as a response or as register values, and anything else
 * leads to another try until the indicator goes off line. Some commands keep the line to
 * themselves for a while. Time moves by clock.advance, so the waits decide which step of an
 * exchange a test looks at.
 */
#include "devices/lines/comm_log.h"
#include "devices/lines/indicator_line.h"
#include "platform/base/files.h"
#include "support/devices/devices_test.h"

namespace quendral {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

struct IndicatorLineTest : DevicesTest {
    IndicatorLineTest()
    {
        line.open(1, "9600,7,1,E", "Weegbrug 1");
        line.start();
    }

    // The leading '@' is not sent. It comes back in front of the filed reply, which is why the
    // tests expect '@' + weight.
    static void pollWeight(int n) { gse.setcommand('@' + CodeFunc(n).RGW()); }
    /// Until the first command has left and its answer has come back.
    void exchange() { clock.advance(120ms); }

    ScriptedDevice device{devices.ports, "COM1"};
    LineView view;
    CommLog log;
    // Declared after view and log, which it is given, so that they exist before it and outlive it.
    IndicatorLine line{view, log};
    // 0x3039 is 12345.
    const QByteArray weight = asciiFrame("01 03 04 00003039");
    // The answer to a coil write: address 6 counts from zero and so means coil 7, the one that
    // SCL(7) sets.
    const QByteArray echo = asciiFrame("01 0F 0006 0001");
};

TEST_F(IndicatorLineTest, ServesIndicatorsInTurnEachInItsProtocol)
{
    tSlave[2].prot = IndicatorProtocol::Rtu;
    pollWeight(1);
    gse.setcommand(CodeFunc(1).RRS(40029, 4));
    pollWeight(2);
    // The answers stand in the order of the turns, not of the queue: indicator 2 comes between the
    // two commands of indicator 1. 0x0BB8 is 3000, and the registers 0001 0002 read as one number
    // give 65538.
    device.answers = {weight, rtuFrame("02 03 04 0BB8 0000"), asciiFrame("01 03 08 0001 0002 0003 0004")};
    clock.advance(135ms);

    EXPECT_THAT(device.heard,
                ElementsAre(":010300000002FA\r\n", rtuFrame("02 03 0000 0002"), asciiFrame("01 03 001C 0004")));
    EXPECT_EQ(gse.getresponse(1), '@' + weight);
    EXPECT_EQ(DeCodeFunc(gse.getresponse(2)).WG(), Decimal(3000));
    EXPECT_EQ(gse.register_value(1, 40029, "Int32"), Value(65538));
}

TEST_F(IndicatorLineTest, OnlyAnIntactReplyThatFitsBecomesAWeight)
{
    // The first three are damaged: a changed digit under the old checksum, a missing tail and a
    // missing head. The next ones are intact frames that do not fit the question, by station,
    // length or function. The last is a flood of frame starts.
    const QByteArrayList noReplies{
        QByteArray(weight).replace("3039", "3038"),
        weight.left(12),
        weight.mid(5),
        asciiFrame("02 03 04 00003039"),
        asciiFrame("01 03 02 3039"),
        asciiFrame("01 03 04 3039"),
        echo,
        QByteArray(50'000, ':'),
    };
    device.answers = noReplies + QByteArrayList{"noise" + weight + weight};
    pollWeight(1);
    clock.advance(10s);

    // Each bad reply costs one resend, so eight of them make nine sends. The noise before the good
    // frame is skipped and its second copy is not filed.
    EXPECT_EQ(device.heard.size(), noReplies.size() + 1);
    EXPECT_THAT(gse[1].ResponseBuffer, ElementsAre('@' + weight));
    EXPECT_TRUE(gse[2].ResponseBuffer.empty());

    // Nothing has been asked now, so even an intact weight is ignored.
    device.say(weight);
    clock.advance(1s);
    EXPECT_EQ(gse[1].ResponseBuffer.size(), 1);
}

TEST_F(IndicatorLineTest, SilenceAndEndlessNoiseBothEndOffLine)
{
    for (const QByteArray& answer : {QByteArray(), QByteArray(":zz\r\n"), asciiFrame("07 03 04 00003039")}) {
        gse[1].OffLine = false;
        device.heard.clear();
        device.answers = QByteArrayList(20, answer);
        pollWeight(1);
        clock.advance(5600ms);
        EXPECT_TRUE(gse[1].OffLine);
        // One send and ten repeats. Silence, garbage and a frame from another station weigh the
        // same here.
        EXPECT_EQ(device.heard.size(), 11);
    }

    sysvar.gsenotimeout = true;
    pollWeight(2);
    device.answers.clear();
    clock.advance(1min);
    EXPECT_FALSE(gse[2].OffLine);
}

TEST_F(IndicatorLineTest, TheSecondReplyToAResentReadIsNotTakenForTheNextRead)
{
    pollWeight(1);
    gse.setcommand(CodeFunc(1).RRG(40005));
    // After 700 ms the read has been sent twice, so two replies may come. The second looks just
    // like an answer to RRG(40005): station 1, function 3, four bytes. The register must become 7
    // and not 12345.
    for (const auto wait : {700ms, 500ms}) {
        clock.advance(wait);
        device.say(weight);
    }
    device.answers = {asciiFrame("01 03 04 00000007")};
    clock.advance(20ms);
    EXPECT_EQ(gse.register_value(1, 40005, "Int32"), Value(7));
}

TEST_F(IndicatorLineTest, ARefusalEndsTheWaitWithoutAWeight)
{
    // 83 is function 3 with the high bit set, the way Modbus refuses a request. It counts as an
    // answer, so the line is ready again and does not retry.
    device.answers = {asciiFrame("01 83 02")};
    pollWeight(1);
    exchange();
    EXPECT_EQ(line.state(), IndicatorLine::State::Ready);
    EXPECT_FALSE(DeCodeFunc(gse.getresponse(1)).WG());
}

TEST_F(IndicatorLineTest, AReplyWaitsForItsStationAndYieldsToAnExclusiveCommand)
{
    device.answers = {weight, weight};
    pollWeight(1);
    clock.advance(101ms);
    // The reply has just arrived, but it is not filed while the station is not idle, however long
    // that takes.
    gse[1].Idle = false;
    clock.advance(1s);
    EXPECT_EQ(gse.getresponse(1), "");
    gse[1].Idle = true;
    clock.advance(100ms);
    EXPECT_EQ(gse.getresponse(1), '@' + weight);

    pollWeight(1);
    clock.advance(100ms);
    // The poll has left and its reply is not yet filed. The exclusive command goes first and no
    // reply is filed.
    gse.setcommand(CodeFunc(1).SCL(7), {.exclusive = true});
    clock.advance(20ms);
    EXPECT_EQ(gse.getresponse(1), "");
    EXPECT_EQ(device.heard.last(), CodeFunc(1).SCL(7));
}

TEST_F(IndicatorLineTest, ATicketHasTheLineToItself)
{
    const CodeFunc code(1);
    device.answers = {echo, "", echo};
    // '#' reserves the line for indicator 1, so the poll of indicator 2 waits until the command
    // marked '&' has gone out.
    gse.setcommand('#' + code.SCL(7));
    pollWeight(2);
    clock.advance(1s);
    EXPECT_TRUE(gse[1].ExclusiveRequest);

    gse.setcommand(code.printerText("a|b\1"));
    gse.setcommand('&' + code.DCL(7));
    // The text gets no answer, and nothing else leaves in these 4 s. DCL(7) and the waiting poll
    // follow within the next 200 ms.
    clock.advance(4s);
    EXPECT_THAT(device.heard, ElementsAre(code.SCL(7), "a|b\1"));
    clock.advance(200ms);
    EXPECT_THAT(device.heard.mid(2), ElementsAre(code.DCL(7), CodeFunc(2).RGW()));
}

TEST_F(IndicatorLineTest, ASilentIndicatorDoesNotKeepTheLine)
{
    device.answers = {echo};
    gse.setcommand('#' + CodeFunc(1).SCL(7));
    pollWeight(2);
    exchange();
    // Going off line gives up the reservation; otherwise indicator 2 would wait for an end that
    // does not come.
    gse.setoffline(1);
    exchange();
    EXPECT_EQ(device.heard.last(), CodeFunc(2).RGW());
}

TEST_F(IndicatorLineTest, ASilentIndicatorsRetriesTakeTurnsWithTheOthers)
{
    pollWeight(1);
    pollWeight(2);
    device.answers = {QByteArray(), asciiFrame("02 03 04 00003039"), QByteArray()};
    clock.advance(700ms);
    EXPECT_THAT(device.heard, ElementsAre(CodeFunc(1).RGW(), CodeFunc(2).RGW(), CodeFunc(1).RGW()));
    EXPECT_FALSE(gse[1].OffLine);
}

TEST_F(IndicatorLineTest, AnUnpluggedPortIsNamedAndOpenedAgain)
{
    devices.ports.unplug("COM1");
    pollWeight(1);
    clock.advance(2s);
    EXPECT_THAT(user.notices, Contains("COM1: verbinding verbroken"));
    // The retries found it missing each time, and said so once.
    EXPECT_THAT(failures, ElementsAre("COM1: poort bestaat niet"));
    failures.clear();

    // The poll from before the break is still pending and is sent without a new command.
    devices.ports.plugIn("COM1");
    device.answers = {weight};
    clock.advance(1s);
    EXPECT_EQ(gse.getresponse(1), '@' + weight);
}

TEST_F(IndicatorLineTest, TheLogHoldsOneRecordingWithoutWhatDriversTyped)
{
    replaceFile(commLogPath(), "old");
    tSlave[1].Regs.ad_adipnr = 40009;
    appl.log = true;
    device.answers = {asciiFrame("01 03 10" + QByteArray("31323334").repeated(4))};
    gse.setcommand(CodeFunc(1).RBR());
    exchange();
    log.logcomm("BDS", "filtered out");
    // The station, function and length stay readable. The data is replaced by eight stars,
    // whatever its length, both here and in the file.
    EXPECT_EQ(view.received, ":010310********");

    appl.log = false;
    log.logcomm("ADS", "too late");
    // The recording has replaced the old content. Neither the BDS line nor the one logged after
    // switching off is in it.
    EXPECT_EQ(readFile(commLogPath()), "ADS 09:30:00 " + CodeFunc(1).RBR() + "\r\nADR 09:30:00 :010310********\r\n");
    EXPECT_THAT(user.notices.last().toStdString(), HasSubstr("Logfile aangemaakt : "));
}

} // namespace
} // namespace quendral

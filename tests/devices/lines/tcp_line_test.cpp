#include "devices/lines/tcp_line.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/io/ports/port_map.h"
#include "support/devices/devices_test.h"
#include "support/devices/memory_tcp.h"

#include <QFile>

namespace quendral {
namespace {

using testing::ElementsAre;
using Connection = TcpIndicatorLine::Connection;

struct TcpLineTest : DevicesTest {
    TcpLineTest()
    {
        tSlave[2].prot = IndicatorProtocol::Tcp;
        tSlave[2].ip = "10.1.1.2";
        tSlave[2].port = "5020";
        line.start();
        clock.advance(10ms);
    }

    QString errorLog() const
    {
        const QString path = resolvePath("log_error.txt");
        return QFile::exists(path) ? QString::fromLatin1(readFile(path)) : QString();
    }

    MemoryTcpPorts indicator;
    std::optional<TcpIndicatorLine> lineHolder;
    TcpIndicatorLine& line = lineHolder.emplace(2);
    const QByteArray weightReply = "RR00010002000A3039\r\x03";
};

TEST_F(TcpLineTest, CarriesOneCommandAtATimeAndFilesTheRepliesAsModbus)
{
    EXPECT_EQ(line.connection(), Connection::Connected);
    EXPECT_THAT(indicator.connections, ElementsAre("10.1.1.2:5020"));
    gse.setcommand('@' + CodeFunc(2).RGW());
    gse.setcommand(CodeFunc(2).SCL(5));
    clock.advance(150ms);
    EXPECT_THAT(indicator.heard, ElementsAre("RR00010002\r\x03"));

    // The reply comes in pieces, with blanks around them.
    indicator.say("RR0001 ");
    indicator.say(" 0002000A3039\r\x03");
    clock.advance(150ms);
    EXPECT_EQ(gse.getresponse(2), '@' + asciiFrame("02 03 04 000A3039"));
    EXPECT_EQ(gse.register_value(2, 40002, "Int16"), Value(0x3039));
    EXPECT_THAT(indicator.heard, ElementsAre("RR00010002\r\x03", "WB000500010001\r\x03"));
    EXPECT_EQ(line.pump(), TcpIndicatorLine::Pump::AwaitingReply);
    EXPECT_TRUE(line.view.lstStatus.front().contains("Send WB000500010001"));
}

TEST_F(TcpLineTest, ARefusalOrAForeignReplyIsNoValue)
{
    gse.setcommand(CodeFunc(2).RGW());
    indicator.answers = {"RR00030002000A3039\r\x03"};
    clock.advance(150ms);
    EXPECT_EQ(gse.getresponse(2), QByteArray());
    EXPECT_EQ(line.pump(), TcpIndicatorLine::Pump::AwaitingReply);

    // The resend is refused: the wait ends, and the hub gets a refusal that reads as no weight.
    indicator.answers = {"RR00010002N\r\x03"};
    clock.advance(2s);
    const QByteArray refusal = gse.getresponse(2);
    EXPECT_EQ(refusal, asciiFrame("02 83 02"));
    EXPECT_EQ(DeCodeFunc(refusal).WG(), std::nullopt);
    EXPECT_EQ(line.pump(), TcpIndicatorLine::Pump::Idle);

    // What comes while nothing is out is dropped.
    indicator.say(weightReply);
    clock.advance(10ms);
    EXPECT_EQ(gse.getresponse(2), QByteArray());
    EXPECT_TRUE(errorLog().contains("Error decoding (3) : RR00010002000A3039"));
}

TEST_F(TcpLineTest, SilenceIsResentAndTakesTheIndicatorOffLineAfterTwentyTwoSeconds)
{
    gse.setcommand(CodeFunc(2).RGW());
    clock.advance(110ms);
    clock.advance(21s);
    EXPECT_EQ(indicator.heard.size(), 11);
    EXPECT_EQ(line.view.lbSend, "Retry 10");
    EXPECT_FALSE(gse[2].OffLine);
    clock.advance(1s);
    EXPECT_TRUE(gse[2].OffLine);
    EXPECT_EQ(line.connection(), Connection::Lost);
    EXPECT_TRUE(errorLog().contains("-Set offline - max retries (RR00010002)"));

    // The connection is made again, but the indicator stays off-line until the centre puts it back.
    clock.advance(31s);
    EXPECT_EQ(line.connection(), Connection::Connected);
    EXPECT_EQ(indicator.connections.size(), 2);
    gse.setcommand(CodeFunc(2).RGW());
    clock.advance(150ms);
    EXPECT_EQ(indicator.heard.size(), 11);
    gse[2].OffLine = false;
    gse.setcommand(CodeFunc(2).RGW());
    indicator.answers = {weightReply};
    clock.advance(150ms);
    EXPECT_EQ(gse.getresponse(2), asciiFrame("02 03 04 000A3039"));
}

TEST_F(TcpLineTest, ATicketLeavesOnceAndHoldsThePump)
{
    sysvar.printerdelay = 2000;
    gse.setcommand(CodeFunc(2).printerText("Ticket\r\n"));
    gse.setcommand(CodeFunc(2).DCL(5));
    indicator.answers = {"PR0008N\r\x03"};
    clock.advance(1900ms);
    EXPECT_THAT(indicator.heard, ElementsAre("PR0008Ticket\r\n\r\x03"));
    clock.advance(300ms);
    EXPECT_THAT(indicator.heard, ElementsAre("PR0008Ticket\r\n\r\x03", "WB000500010000\r\x03"));
}

TEST_F(TcpLineTest, ALostConnectionIsMadeAgain)
{
    // The indicator hangs up: a new attempt after a moment, and the indicator stays on-line.
    indicator.hangUp();
    clock.advance(TcpIndicatorLine::firstRetryPause + 20ms);
    EXPECT_EQ(line.connection(), Connection::Connected);
    EXPECT_FALSE(gse[2].OffLine);

    // A time-out takes it off-line; the checks make the connection again.
    indicator.fail(TcpPort::TimedOut);
    clock.advance(10ms);
    EXPECT_EQ(line.connection(), Connection::Lost);
    EXPECT_TRUE(gse[2].OffLine);
    indicator.listening = false;
    clock.advance(30s);
    EXPECT_NE(line.connection(), Connection::Connected);
    indicator.listening = true;
    clock.advance(30s);
    EXPECT_EQ(line.connection(), Connection::Connected);
}

TEST_F(TcpLineTest, AnIndicatorThatRefusesTheConnectionIsOffLineUntilItAnswersAgain)
{
    indicator.listening = false;
    indicator.hangUp();
    clock.advance(TcpIndicatorLine::firstRetryPause + 20ms);
    EXPECT_NE(line.connection(), Connection::Connected);
    EXPECT_TRUE(gse[2].isOffLine());

    indicator.listening = true;
    clock.advance(TcpIndicatorLine::checkInterval + 20ms);
    EXPECT_EQ(line.connection(), Connection::Connected);
    EXPECT_FALSE(gse[2].OffLine);
    EXPECT_TRUE(gse[2].isOffLine());
    indicator.answers = {weightReply};
    gse.setcommand(CodeFunc(2).RGW());
    clock.advance(1s);
    EXPECT_FALSE(gse[2].isOffLine());
}

TEST_F(TcpLineTest, APeerThatAcceptsAndClosesAtOnceIsTriedAgainAfterAGrowingPauseAndLoggedOnce)
{
    const auto messagesWith = [](const QString& text) {
        return std::ranges::count_if(gse.Messages, [&](const auto& message) { return message.text.contains(text); });
    };
    const auto closeWhatConnects = [&](Milliseconds time) {
        for (Milliseconds passed{}; passed < time; passed += 10ms) {
            if (indicator.isConnected())
                indicator.hangUp();
            clock.advance(10ms);
        }
    };
    closeWhatConnects(1min);
    const auto firstMinute = indicator.connections.size();
    EXPECT_GE(firstMinute, 8);
    EXPECT_LE(firstMinute, 13);
    closeWhatConnects(1min);
    EXPECT_LE(indicator.connections.size() - firstMinute, 5) << "the pause grows to the period of the checks";
    EXPECT_EQ(messagesWith("Connection closed"), 1);
    EXPECT_TRUE(line.outageSince());

    // The indicator comes back: the end of the outage is logged, and a new one starts with a short pause.
    clock.advance(TcpIndicatorLine::checkInterval);
    ASSERT_EQ(line.connection(), Connection::Connected);
    gse.setcommand(CodeFunc(2).RGW());
    indicator.answers = {weightReply};
    clock.advance(150ms);
    EXPECT_FALSE(line.outageSince());
    EXPECT_EQ(messagesWith("Connection restored after "), 1);
    const auto before = indicator.connections.size();
    indicator.hangUp();
    clock.advance(TcpIndicatorLine::firstRetryPause + 20ms);
    EXPECT_EQ(indicator.connections.size(), before + 1);
    EXPECT_EQ(messagesWith("Connection closed"), 2);
}

TEST_F(TcpLineTest, EachOfSeveralLinesCarriesItsOwnCommandsAndOneThatEndsLeavesTheOthersGoing)
{
    TestDevices::addIndicator(3);
    tSlave[3].prot = IndicatorProtocol::Tcp;
    tSlave[3].ip = "10.1.1.3";
    tSlave[3].port = "5020";
    std::map<QString, QByteArrayList> heard;
    for (const QString address : {"10.1.1.2:5020", "10.1.1.3:5020"})
        indicator.listenAt(address, [&heard, address](const QByteArray& frame) { heard[address] << frame; });
    std::optional<TcpIndicatorLine> third(std::in_place, 3);
    third->start();
    clock.advance(10ms);
    ASSERT_EQ(third->connection(), Connection::Connected);

    gse.setcommand(CodeFunc(2).RGW());
    gse.setcommand(CodeFunc(3).DCL(5));
    clock.advance(150ms);
    EXPECT_THAT(heard["10.1.1.2:5020"], ElementsAre("RR00010002\r\x03"));
    EXPECT_THAT(heard["10.1.1.3:5020"], ElementsAre("WB000500010000\r\x03"));

    third.reset();
    indicator.sayAt("10.1.1.2:5020", weightReply);
    gse.setcommand(CodeFunc(2).DCL(5));
    clock.advance(150ms);
    EXPECT_EQ(gse.getresponse(2), asciiFrame("02 03 04 000A3039"));
    EXPECT_THAT(heard["10.1.1.2:5020"], ElementsAre("RR00010002\r\x03", "WB000500010000\r\x03"));

    // A line made later joins in.
    third.emplace(3);
    third->start();
    gse.setcommand(CodeFunc(3).DCL(6));
    clock.advance(150ms);
    EXPECT_THAT(heard["10.1.1.3:5020"], ElementsAre("WB000500010000\r\x03", "WB000600010000\r\x03"));
}

TEST_F(TcpLineTest, InExclusiveModeOnlyMarkedCommandsLeave)
{
    gse.setcommand('#' + CodeFunc(2).RGW());
    indicator.answers = {weightReply, "WB00050001A\r\x03"};
    clock.advance(150ms);
    EXPECT_TRUE(line.exclusive());
    gse.setcommand(CodeFunc(2).RGW());
    clock.advance(300ms);
    EXPECT_EQ(indicator.heard.size(), 1);
    gse.setcommand('&' + CodeFunc(2).DCL(5));
    clock.advance(300ms);
    EXPECT_FALSE(line.exclusive());
    EXPECT_THAT(indicator.heard, ElementsAre("RR00010002\r\x03", "WB000500010000\r\x03", "RR00010002\r\x03"));
}

TEST_F(TcpLineTest, AnAddressPutRightInPortsIniBringsTheIndicatorBackWithoutARestart)
{
    tSlave[3].prot = IndicatorProtocol::Tcp;
    tSlave[3].ip = "INDICATOR3";
    setDeviceOfPort("INDICATOR3", "127.0.0.1:1");
    indicator.listening = false;
    TcpIndicatorLine third(3);
    third.start();
    clock.advance(TcpIndicatorLine::checkInterval + 20ms);
    EXPECT_EQ(indicator.connections.back(), "127.0.0.1:1");
    EXPECT_TRUE(gse[3].isOffLine());

    setDeviceOfPort("INDICATOR3", "127.0.0.1:5020");
    indicator.listening = true;
    clock.advance(TcpIndicatorLine::checkInterval + 20ms);
    EXPECT_EQ(indicator.connections.back(), "127.0.0.1:5020");
    EXPECT_EQ(third.connection(), Connection::Connected);
    EXPECT_FALSE(gse[3].OffLine) << "it is polled again";
}

TEST_F(TcpLineTest, PortsIniMayNameTheAddressOfAHost)
{
    setDeviceOfPort("INDICATOR2", "127.0.0.1:40123");
    using Address = std::pair<QString, quint16>;
    EXPECT_EQ(tcpAddress("indicator2", "5020"), Address("127.0.0.1", 40123));
    EXPECT_EQ(tcpAddress(" 10.1.1.2 ", "5020"), Address("10.1.1.2", 5020));
}

} // namespace
} // namespace quendral

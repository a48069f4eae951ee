/*
 * Opens the diagnostic windows by name, works their fields and buttons as an operator would, and
 * compares what the window shows with what the far end heard. The far end is a scripted serial
 * port, a TCP connection kept in memory or, for the server, real sockets on the local machine.
 * Replies show up once the test clock has been advanced; the real sockets need the event loop to
 * run as well.
 */
#include "devices/devices.h"
#include "devices/frames/control_characters.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "support/devices/memory_tcp.h"
#include "support/devices/test_devices.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace quendral {
namespace {

using testing::ElementsAre;

struct Diagnostics : FormTest {
    Diagnostics() { registerDevices(); }
    // Runs before the members are destroyed, so the windows let go of their ports while these
    // still exist.
    ~Diagnostics() override { closeAllForms(); }

    TestDevices devices;
};

TEST_F(Diagnostics, TheLineTerminalShowsAReplyFromItsColonOnceItsCarriageReturnHasCome)
{
    ScriptedDevice line(devices.ports, "COM1");
    const FormDriver terminal = open("communicatie", {1});
    // The blanks around the text are not sent.
    terminal.enter("send", " :010300000001FB ").click("btnSend");
    clock.advance(10ms);
    EXPECT_THAT(line.heard, ElementsAre(":010300000001FB"));
    // The noise before the colon is dropped and the rest joined up to the carriage return. The
    // last byte is the checksum: 01+03+02+00+2A is 30 in hex, and its two's complement is D0.
    for (const QByteArray piece : {"xx:01", "03:0103", "02002A", "D0\r"}) {
        line.say(piece);
        clock.advance(10ms);
        if (piece != "D0\r")
            EXPECT_EQ(terminal.text("reply"), "");
    }
    EXPECT_EQ(terminal.text("reply").trimmed(), ":010302002AD0");
}

TEST_F(Diagnostics, TheMessageLogTakesWhatTheHubKeptAndCanBeEmptied)
{
    const FormDriver log = open("output");
    // One more than the log keeps: 501 messages leave 500 rows, while the hub's own list is
    // emptied as the log takes them over.
    for (int n = 1; n <= 501; ++n)
        gse.messageadd("bericht " + QString::number(n));
    clock.advance(1s);
    EXPECT_TRUE(gse.Messages.empty());
    const auto rows = [&] { return GridDriver(log, "list").texts(1).size(); };
    EXPECT_EQ(rows(), 500);
    log.click("btnClear");
    clock.advance(1s);
    EXPECT_EQ(rows(), 0);
}

TEST_F(Diagnostics, ThePortTestOpensThePortAnewWithTheSettingsOfEachSend)
{
    ScriptedDevice second(devices.ports, "COM2"), third(devices.ports, "COM3");
    // The length is given because the zero byte would otherwise end the text after "OK". With Null
    // Discard ticked that byte does not reach the window.
    second.answers = {QByteArray("OK\0\r", 4)};
    const FormDriver test = open("testcomm");
    test.enter("port", "2").enter("settings", "19200,e,7,1").enter("sturen", "ID").click("Null Discard");
    test.click("btnSend");
    clock.advance(10ms);
    LineSettings line = LineSettings::parse("19200,e,7,1");
    // The settings text does not mention DTR and RTS; the window opens the port with both off.
    line.dtr = false;
    line.rts = false;
    EXPECT_EQ(devices.ports.openedWith("COM2"), line);
    EXPECT_THAT(second.heard, ElementsAre("ID\r"));
    EXPECT_EQ(test.text("ontvangst").trimmed(), "OK");

    // Text and settings stay in their fields, so a changed port number is enough for the next
    // send. COM3 gives no answer, and the earlier "OK" must not remain on show.
    test.enter("port", "3").click("btnSend");
    clock.advance(10ms);
    EXPECT_THAT(third.heard, ElementsAre("ID\r"));
    EXPECT_EQ(test.text("ontvangst"), "");
}

TEST_F(Diagnostics, AWindowThatFindsItsPortTakenNamesTheWindowThatHoldsIt)
{
    const ScriptedDevice line(devices.ports, "COM1");
    // The message starts with the title of the window that was refused and ends with the title of
    // the one holding the port, both in the chosen language, which is therefore set before either
    // window opens.
    for (const auto& [taal, told] :
         {std::pair("N", "Communcatie Weegsysteem\nCOM1: poort is in gebruik door Test communicatie"),
          {"F", "Communication système de pesage\nCOM1: le port est utilisé par Test de communication"}}) {
        appl.taal = taal;
        const FormDriver test = open("testcomm");
        test.enter("port", "1").enter("sturen", "ID").click("btnSend");
        EXPECT_FALSE(open("communicatie", {1}).isOpen());
        EXPECT_THAT(user.messages, ElementsAre(told));
        user.messages.clear();
        // Frees COM1 for the round in the other language.
        test.close();
    }
}

TEST_F(Diagnostics, TheTcpClientSendsAFrameOnlyWhenConnected)
{
    MemoryTcpPorts ports;
    const FormDriver client = open("tcp_test");
    client.enter("send", "RR0101").click("btnSend");
    // The number is padded to ten places: nine blanks and a 0.
    EXPECT_EQ(client.text("receive"), "Not connected (tcp). " + QString("0").rightJustified(10));
    EXPECT_TRUE(ports.heard.isEmpty());

    ports.answers = {"RR0101002A\r\x03"};
    client.enter("host", "127.0.0.1").enter("port", "5020").click("btnConnect");
    clock.advance(10ms);
    EXPECT_THAT(ports.connections, ElementsAre("127.0.0.1:5020"));
    EXPECT_EQ(client.text("state"), "State : 7");
    client.enter("send", " RR0101 ").click("btnSend");
    clock.advance(10ms);
    // The window trims the text and adds the carriage return and the 03 byte itself; the reply is
    // shown with both still on it.
    EXPECT_THAT(ports.heard, ElementsAre("RR0101\r\x03"));
    EXPECT_EQ(client.text("receive"), "RR0101002A\r\x03");
    EXPECT_EQ(client.text("send"), "");
}

/// Lets the sockets work, on 127.0.0.1.
bool until(TestClock& clock, const std::function<bool()>& done)
{
    // Real sockets need real time and the event loop, the window's timers need the test clock, so
    // each turn moves both. 500 turns give the window five seconds of its own time at most.
    for (int turn = 0; !done() && turn < 500; ++turn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
        clock.advance(10ms);
    }
    return done();
}

TEST_F(Diagnostics, TheServerServesOneConnectionAndAnXMakesRoomForTheNext)
{
    QTcpServer probe;
    // Port 0 lets the system pick a free one. The probe is closed again so that the server window
    // can listen there, and the setting is filled before that window opens.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    sysvar.servertestport = probe.serverPort();
    probe.close();
    const FormDriver server = open("server");

    QTcpSocket first;
    first.connectToHost("127.0.0.1", sysvar.servertestport);
    ASSERT_TRUE(until(clock, [&] { return first.state() == QAbstractSocket::ConnectedState; }));
    first.write("hallo");
    EXPECT_TRUE(until(clock, [&] { return server.text("receive") == "hallo"; }));
    server.enter("send", "terug").click("btnSend");
    EXPECT_TRUE(until(clock, [&] { return first.bytesAvailable() > 0; }));
    EXPECT_EQ(first.readAll(), "terug");

    // An X anywhere in the text is enough, as here between other characters.
    first.write(" X einde");
    EXPECT_TRUE(until(clock, [&] { return first.state() == QAbstractSocket::UnconnectedState; }));
    QTcpSocket second;
    second.connectToHost("127.0.0.1", sysvar.servertestport);
    // Written while still connecting; the socket keeps the bytes until the connection stands.
    second.write("opnieuw");
    EXPECT_TRUE(until(clock, [&] { return server.text("receive") == "opnieuw"; }));
}

} // namespace
} // namespace quendral

/*
 * Checks simulated indicators and badge terminals by the exact bytes they put on a line, and then
 * the simulator as a whole. The line tests act as master over in-memory ports: they write a frame,
 * move the test clock and compare what came back. The others look at what the simulator leaves
 * outside itself: a journal, exit codes, complaints, the ports in ports.ini, and a window whose
 * buttons move the devices.
 */
#include "devices/frames/badge_frames.h"
#include "platform/base/files.h"
#include "platform/io/ports/memory_ports.h"
#include "platform/io/ports/port_map.h"
#include "sim/devices/journal.h"
#include "sim/devices/modbus_indicator.h"
#include "sim/window/site_window.h"
#include "support/devices/test_devices.h"
#include "support/lib/dossier_test.h"
#include "ui/style/style.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace quendral {
namespace {

using Verdict = sim::BadgeTerminal::Verdict;

/// The test is the master of a line.
struct SimulatedLineTest : testing::Test {
    SimulatedLineTest()
    {
        master->onReceive = [this](const QByteArray& bytes) { pieces << bytes; };
        master->open();
    }

    // Returns only what arrives within 100 ms of test time. A slower answer stays under way and
    // turns up in a later exchange, so an empty result means silence so far.
    QByteArray exchange(const QByteArray& frame)
    {
        pieces.clear();
        master->write(frame);
        clock.advance(100ms);
        return pieces.join();
    }
    QByteArray tell(const QByteArray& body) { return exchange(terminal::frame("02", body)); }

    TestClock clock;
    MemoryPorts ports;
    // Must come after ports, because members are built in order of declaration and this
    // initialiser plugs COM1 in.
    sim::Bus bus{ports.plugIn("COM1")};
    std::unique_ptr<BytePort> master = makeComPort(1, "9600,e,7,1");
    QByteArrayList pieces;
};

TEST_F(SimulatedLineTest, EachFaultShowsOnTheWire)
{
    auto& indicator = sim::addIndicator(bus, IndicatorProtocol::Ascii, 1, sim::standardWiring());
    indicator.scale.driveOn(40000);
    clock.advance(2s);
    const QByteArray question = ":010300000002FA\r\n";
    // 40000 is 9C40 in hexadecimal. The checksum is the two's complement of the byte sum:
    // 01+03+04+9C+40 gives E4, hence 1C.
    const QByteArray weight = ":01030400009C401C\r\n";
    EXPECT_EQ(exchange(question), weight);
    EXPECT_EQ(exchange(asciiFrame("02 03 0000 0002")), "") << "another slave";
    EXPECT_EQ(exchange(asciiFrame("01 03 0200 0002")), asciiFrame("01 83 02"));

    // Assigning the whole set returns each fault not named to its default, so no step inherits
    // from the one before. The 19 bytes of the reply make five pieces of at most four, and ten
    // when it is sent twice.
    indicator.faults = {.split = 4, .repeat = 1};
    EXPECT_EQ(exchange(question), weight + weight);
    EXPECT_EQ(pieces.size(), 10);
    indicator.faults = {.garble = 1};
    // The last digit of the weight changes but the checksum stays 1C, so a receiver can notice.
    EXPECT_EQ(exchange(question), ":01030400009C411C\r\n");
    // Falls due 50 ms into the next exchange, in which the indicator, by then silent, adds no
    // answer of its own.
    indicator.faults = {.late = 150ms};
    EXPECT_EQ(exchange(question), "");
    indicator.faults = {.silent = true};
    EXPECT_EQ(exchange(question), weight) << "the late one, and no other";
}

TEST_F(SimulatedLineTest, AWeightBeyondSixteenBitsIsAnOverloadOnRtu)
{
    sim::addIndicator(bus, IndicatorProtocol::Rtu, 1, sim::standardWiring()).scale.driveOn(40000);
    clock.advance(2s);
    // No test time passes between these stray bytes and the request, so the frame has to be found
    // behind them. In its answer the data byte 03 means that both coils asked for are on.
    master->write("noise");
    EXPECT_EQ(exchange(rtuFrame("01 01 0000 0002")), rtuFrame("01 01 01 03"));
}

TEST_F(SimulatedLineTest, ATerminalHoldsADialogue)
{
    auto& reader = bus.add<sim::BadgeTerminal>(2);
    reader.presentBadge("42");
    EXPECT_EQ(tell(terminal::poll), "*02S\r");
    EXPECT_EQ(tell(terminal::initialise("0001", false)), "*02A\r");
    tell(terminal::goOnLine);
    EXPECT_EQ(terminal::Reply{tell(terminal::poll)}.badgeNumber(), "000042");
    tell(terminal::acceptBadge);
    EXPECT_EQ(reader.verdict(), Verdict::Accepted);

    EXPECT_FALSE(reader.keyIn("1"));
    for (const QByteArray& command : terminal::askCode("Code, graag", 6, false))
        EXPECT_EQ(tell(command), "*02A\r");
    EXPECT_EQ(reader.displayLine(1), "Code, graag");
    reader.keyIn("1234");
    const terminal::Reply typed{tell(terminal::poll)};
    EXPECT_EQ(typed.typed() + typed.endKey(), "12340");

    // The 4 is a bit mask, binary 100, and so switches output 3. The text starts at column 3 of
    // row 2, hence its two leading spaces.
    tell(terminal::withBeep(terminal::outputs(4, terminal::Duration::FiveSeconds)));
    tell(terminal::display("Rij door", terminal::Duration::FiveSeconds, 2, 3));
    EXPECT_TRUE(reader.output(3));
    EXPECT_EQ(reader.displayLine(2), "  Rij door");
    clock.advance(5s);
    EXPECT_FALSE(reader.output(3));
    EXPECT_EQ(reader.displayLine(2), "");

    reader.setInput(2, true);
    // Input 1 is the rightmost digit, so input 2 appears second from the right.
    EXPECT_EQ(terminal::Reply{tell(terminal::askInputs)}.inputs(), "00000010\r");
    EXPECT_EQ(tell("?"), "*02N\r");
}

TEST_F(SimulatedLineTest, TheJournalHasWhatTheDevicesOfANamedLineHeard)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("journal.txt");
    sim::openJournal(path);
    sim::Bus named{ports.plugIn("COM2"), "COM2"};
    std::unique_ptr<BytePort> second = makeComPort(2, "9600,e,7,1");
    second->open();
    second->write(":010F0015000101\\01D8\r\n");
    master->write("unnamed");
    clock.advance(100ms);
    sim::openJournal({});
    QFile journal(path);
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    // A backslash is itself written as \x5C, so data that happens to contain the text \x0D cannot
    // pass for a carriage return.
    EXPECT_EQ(journal.readAll(), "COM2 :010F0015000101\\x5C01D8\\x0D\\x0A\n");
}

TEST(SimulatorOptions, RefuseWhatTheProgramCouldNotUse)
{
    // The third case gives just one port, so it clashes with a default; its complaint also shows
    // that com1 is taken as COM1.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--port", "/dev/ttyS0"}, "--port must be a port name from COM1 to COM99, not /dev/ttyS0"},
        {{"--printer-port", "COM0"}, "--printer-port must be a port name"},
        {{"--reader-port", "com1"}, "COM1 is given to two kinds of device"},
        {{"--language", "E"}, "--language must be N for Dutch or F for French, not E"},
    };
    for (const auto& [arguments, complaint] : cases) {
        QProcess sim;
        sim.start(QCoreApplication::applicationDirPath() + "/quendral-sim", arguments);
        ASSERT_TRUE(sim.waitForFinished(30'000));
        EXPECT_EQ(sim.exitCode(), 1) << arguments.join(' ').toStdString();
        EXPECT_THAT(sim.readAllStandardError().toStdString(), testing::HasSubstr(complaint));
    }
}

using SimulatorTest = DossierTest;

/// A site's own ports.ini, with an odd spacing and a name of its own.
const QByteArray sitePorts = "COM1=/dev/ttyS0\nCOM4 = /dev/ttyUSB0\n\nWEEGSCHAAL=/dev/ttyS5\n";

QString portsFile()
{
    return qEnvironmentVariable("QUENDRAL_HOME") + "/ports.ini";
}

TEST_F(SimulatorTest, PutsBackThePortsOfTheSiteWhenItEnds)
{
    replaceFile(portsFile(), sitePorts);
    {
        sim::Site site({});
        EXPECT_TRUE(deviceOfPort("COM1").startsWith("/dev/pts/"));
        EXPECT_TRUE(deviceOfPort("COM4").startsWith("/dev/pts/"));
        EXPECT_TRUE(deviceOfPort("TAGREADER1").startsWith("127.0.0.1:"));
        // Someone else's change outlives the simulator.
        setDeviceOfPort("COM3", "/dev/ttyS2");
    }
    // The inner scope has ended the site by now. Writing back a saved copy of the file would lose
    // COM3, while TAGREADER1, which the site did not have, must be gone.
    EXPECT_EQ(readFile(portsFile()), sitePorts + "COM3=/dev/ttyS2\n");
}

TEST(SimulatorEnd, PutsBackThePortsAlsoWhenInterruptedOrTerminated)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        const QTemporaryDir home;
        replaceFile(home.filePath("ports.ini"), sitePorts);
        QProcess sim;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUENDRAL_HOME", home.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        sim.setProcessEnvironment(environment);
        sim.start(QCoreApplication::applicationDirPath() + "/quendral-sim");
        ASSERT_TRUE(sim.waitForReadyRead(30'000));
        // Without this the last comparison would also pass for a program that never touched the
        // file.
        ASSERT_NE(readFile(home.filePath("ports.ini")), sitePorts);
        ::kill(pid_t(sim.processId()), signal);
        ASSERT_TRUE(sim.waitForFinished(30'000));
        // QProcess reports a crash for a process that dies of a signal, so the program has to
        // catch it and end by itself.
        EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(readFile(home.filePath("ports.ini")), sitePorts) << signal;
    }
}

TEST_F(SimulatorTest, ItsWindowDrivesTheDevices)
{
    applyStyle();
    sim::Site site({});
    sim::SiteWindow window(site);
    window.show();
    const auto click = [&](const QString& caption) {
        // Looked up afresh at each click, so buttons made after the window opened are found too.
        const auto buttons = window.findChildren<QPushButton*>();
        QTest::mouseClick(*std::ranges::find(buttons, caption, &QPushButton::text), Qt::LeftButton);
    };
    auto& indicator = dynamic_cast<sim::ModbusIndicator&>(*site.indicators.front());
    click("Oprijden");
    click("1: inrijden");
    indicator.setRegisters(indicator.wiring.ad_addsp3, "Badge aanbieden");
    clock.advance(3s);
    EXPECT_TRUE(indicator.coil(indicator.wiring.ad_opushb1));
    EXPECT_EQ(window.findChild<QLabel*>("display")->text().simplified(), "38420 kg Badge aanbieden");
    if (const QString gallery = qEnvironmentVariable("QUENDRAL_GALLERY"); !gallery.isEmpty())
        window.grab().save(gallery + "/quendral-sim.png");

    click("Afrijden");
    // The load drops at once; no test time has passed since the click.
    EXPECT_EQ(indicator.scale.load(), 0);
}

} // namespace
} // namespace quendral

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/io/ports/memory_ports.h"
#include "platform/io/ports/port_map.h"
#include "platform/io/ports/pseudo_terminal.h"
#include "platform/io/ports/tcp_port.h"
#include "platform/io/ports/tcp_socket.h"
#include "support/base/environment_variable.h"
#include "support/base/test_clock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quendral {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(LineSettings, AreReadInBothOrders)
{
    const LineSettings expected{9600, LineSettings::Parity::Even, 7, LineSettings::StopBits::One};
    for (const char* text : {"9600,7,1,E", "9600,e,7,1", " 9600, E, 7, 1 "})
        EXPECT_EQ(LineSettings::parse(text), expected) << text;
    EXPECT_EQ(LineSettings::parse("19200,o,8,2"),
              (LineSettings{19200, LineSettings::Parity::Odd, 8, LineSettings::StopBits::Two}));
    EXPECT_EQ(LineSettings::parse("115200,8,1.5,m"),
              (LineSettings{115200, LineSettings::Parity::Mark, 8, LineSettings::StopBits::OneAndAHalf}));
    EXPECT_EQ(LineSettings::parse(""), LineSettings());
    for (const char* text : {"9600", "9600,x,8,1", "0,n,8,1", "09600,n,8,1", "12345678,n,8,1", "9600,n,9,1",
                             "9600,n,8,1,1", "9600,8,n,1", "9600,n,8,1.25", "9600,,8,1"})
        EXPECT_THROW(LineSettings::parse(text), Error) << text;
}

TEST(SerialPort, ReportsAMissingPortByName)
{
    EXPECT_THAT([] { makeComPort(8, "")->open(); },
                ThrowsMessage<PortError>(AllOf(HasSubstr("COM8"), HasSubstr("ports.ini\n/"))));
    setDeviceOfPort("com9", "/dev/no-such-device");
    EXPECT_THAT([] { makeComPort(9, "")->open(); }, ThrowsMessage<PortError>(HasSubstr("COM9 (/dev/no-such-device)")));
}

/// The lock file that Qt's serial port gives a device, in the system's lock folder.
QString lockFileOf(const QString& device)
{
    return "/var/lock/LCK.." + device.mid(5).replace('/', '_');
}

/// Gives a file the time of its last change of so long ago.
void age(const QString& path, std::chrono::seconds age)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-age.count()), QFileDevice::FileModificationTime));
}

TEST(SerialPort, SaysInItsOwnWordsThatAFolderOrAFileIsNoSerialPort)
{
    const QTemporaryDir folder;
    replaceFile(folder.filePath("file"), "text");
    for (const QString& path : {folder.path(), folder.filePath("file")}) {
        setDeviceOfPort("COM1", path);
        EXPECT_THAT([] { makeComPort(1, "")->open(); },
                    ThrowsMessage<PortError>(StrEq("COM1 (" + path.toStdString() + "): is geen seriële poort")));
    }
}

TEST(SerialPort, KeepsASecondPortOfThisProgramOffTheDeviceEvenAfterHalfAMinuteAndNamesItsHolder)
{
    PseudoTerminal device;
    device.open();
    setDeviceOfPort("COM1", device.device());
    setDeviceOfPort("COM2", device.device());
    const auto holder = makeComPort(2, "");
    holder->holder = "Badge [Ingang]";
    holder->open();
    // Qt takes a lock of a live program as stale once it is 30 seconds old.
    age(lockFileOf(device.device()), 60s);
    EXPECT_THAT([] { makeComPort(1, "")->open(); },
                ThrowsMessage<PortError>(StrEq("COM1 (" + device.device().toStdString() +
                                               "): poort is in gebruik door %1\nBadge [Ingang]")));
    holder->close();
    makeComPort(1, "")->open();
}

TEST(SerialPort, NeverTakesOverTheLockFileOfAProgramThatRuns)
{
    if (!QFileInfo(QFileInfo(lockFileOf("/dev/x")).path()).isWritable())
        GTEST_SKIP() << "the lock folder is closed to this user";
    PseudoTerminal device;
    device.open();
    setDeviceOfPort("COM1", device.device());
    QProcess other;
    other.start("sleep", {"60"});
    ASSERT_TRUE(other.waitForStarted());
    const QString pid = QString::number(other.processId());
    const QString lock = lockFileOf(device.device());
    // As minicom writes it, and as Qt does, long ago.
    for (const QString& content : {pid.rightJustified(10) + '\n', pid + "\nsleep\nhost\n"}) {
        replaceFile(lock, content.toLatin1());
        age(lock, 5min);
        EXPECT_THAT([] { makeComPort(1, "")->open(); },
                    ThrowsMessage<PortError>(StrEq("COM1 (" + device.device().toStdString() +
                                                   "): poort is in gebruik door een ander programma\nsleep (pid " +
                                                   pid.toStdString() + ")")));
        EXPECT_EQ(readFile(lock), content.toLatin1());
    }
    // Once that program has ended, its lock is stale.
    other.kill();
    other.waitForFinished();
    makeComPort(1, "")->open();
    QFile::remove(lock);
}

TEST(SerialPort, CarriesEveryByteAndComesBackAfterBeingUnplugged)
{
    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);

    PseudoTerminal device;
    device.onReceive = [&](const QByteArray& bytes) { device.write(bytes); };
    QByteArray echoed;
    QString lost;
    const auto port = makeComPort(1, "9600,7,1,E");
    port->onReceive = [&](const QByteArray& bytes) { echoed += bytes; };
    port->onLost = [&](const PortError& error) { lost = error.message(); };

    for (int round = 0; round < 2; ++round) {
        echoed.clear();
        device.open();
        setDeviceOfPort("COM1", device.device());
        port->open();
        port->write(allBytes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return echoed == allBytes; }));

        device.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !port->isOpen(); }));
        EXPECT_TRUE(std::exchange(lost, {}).startsWith("COM1"));
    }
}

TEST(SerialPort, SendsMoreThanTheSystemTakesAtOnceInOrderWithWhatIsWrittenMeanwhile)
{
    PseudoTerminal device;
    QByteArray heard;
    device.onReceive = [&](const QByteArray& bytes) { heard += bytes; };
    device.open();
    setDeviceOfPort("COM1", device.device());
    const auto port = makeComPort(1, "9600,n,8,1");
    bool lost = false;
    port->onLost = [&](const PortError&) { lost = true; };
    port->open();

    // The first is far more than a terminal's buffer holds; the short ones after it must wait behind its rest.
    QByteArray sent;
    for (int piece = 0; piece < 40; ++piece) {
        const QByteArray bytes(piece == 0 ? 160 * 1024 : 1000 + piece, char('a' + piece % 26));
        port->write(bytes);
        sent += bytes;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() >= sent.size(); }, 20000)) << heard.size();
    EXPECT_TRUE(heard == sent);
    EXPECT_FALSE(port->isSending());
    EXPECT_FALSE(lost);
    EXPECT_TRUE(port->isOpen());
}

/// A device that speaks as soon as it is connected, and a handler that ends its port on the first bytes.
TEST(TcpPort, TellsOfTheConnectionBeforeTheFirstBytesAndMayBeEndedByWhatItReceives)
{
    const std::unique_ptr<TcpListener> device = TcpPorts::makeListener();
    quint16 address = 0;
    for (quint16 candidate = 47311; address == 0 && candidate < 47411; ++candidate)
        address = device->listen(candidate) ? candidate : 0;
    ASSERT_NE(address, 0) << device->error().toStdString();
    device->onConnectionRequest = [&] {
        device->accept();
        device->write("hello");
    };

    QStringList events;
    std::unique_ptr<TcpPort> port = TcpPorts::current().make();
    port->onConnected = [&] { events << "connected"; };
    port->onReceive = [&](const QByteArray& bytes) {
        events << QString::fromLatin1(bytes);
        port.reset();
    };
    port->connectTo("127.0.0.1", address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port; }));
    EXPECT_EQ(events, QStringList({"connected", "hello"}));
    // What the port leaves to the event loop finds it gone.
    QTest::qWait(50);
}

/// A PC behind a company proxy, as many on a site are: a device is on the site's own network, and is reached directly.
/// Only loopback is exempt from the proxy, so the device listens on the machine's own address on the network.
TEST(TcpPort, ReachesADeviceOnTheSiteNetworkPastTheProxyOfTheMachine)
{
    QHostAddress site;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (site.isNull() && address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            site = address;
    if (site.isNull())
        GTEST_SKIP() << "this machine has no network address but its loopback";

    // A proxy that nobody answers, as the system's settings name it.
    const EnvironmentVariable web("http_proxy", "http://127.0.0.1:9");
    const EnvironmentVariable all("all_proxy", "http://127.0.0.1:9");
    const std::unique_ptr<TcpListener> device = TcpPorts::makeListener();
    quint16 address = 0;
    for (quint16 candidate = 47411; address == 0 && candidate < 47511; ++candidate)
        address = device->listen(candidate) ? candidate : 0;
    ASSERT_NE(address, 0) << device->error().toStdString();
    device->onConnectionRequest = [&] { device->accept(); };
    QByteArray heard;
    device->onReceive = [&](const QByteArray& bytes) { heard += bytes; };

    QString failure;
    const std::unique_ptr<TcpPort> port = TcpPorts::current().make();
    port->onConnected = [&] { port->write("weight?"); };
    port->onError = [&](int, const QString& description) { failure = description; };
    port->connectTo(site.toString(), address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard == "weight?" || !failure.isEmpty(); }));
    EXPECT_EQ(failure, "");
}

/// A listener of the machine on the first free port from `first`.
quint16 listenNear(TcpListener& listener, quint16 first)
{
    for (quint16 candidate = first; candidate < first + 100; ++candidate)
        if (listener.listen(candidate))
            return candidate;
    return 0;
}

struct Outcome {
    QStringList events;
    int code = 0;
    QString text;
};

/// Connects a port and notes what its handlers hear until it is closed.
Outcome connectAndWait(TcpPort& port, const QString& host, quint16 address)
{
    Outcome outcome;
    port.onConnected = [&] { outcome.events << "connected"; };
    port.onClosed = [&] { outcome.events << "closed"; };
    port.onError = [&](int code, const QString& text) {
        outcome.events << "error";
        outcome.code = code;
        outcome.text = text;
        outcome.events << QString::number(port.state());
    };
    port.connectTo(host, address);
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.state() == TcpPort::Closed; }, 10000)) << host.toStdString();
    QCoreApplication::processEvents();
    return outcome;
}

/// A port that nothing listens on, for a refused connection.
quint16 closedPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    return ntohs(address.sin_port);
}

/// The stations show these texts as the failures' descriptions, in the user's language.
TEST(TcpPort, TellsEachFailureByTheNumberAndTextThatTheStationsShow)
{
    struct Case {
        const char* host;
        int code;
        const char* english;
        const char* dutch;
        const char* french;
    };
    const Case cases[] = {
        {"127.0.0.1", TcpPort::ConnectionRefused, "Connection refused", "Verbinding is geweigerd", "Connexion refusée"},
        {"nosuchhost.invalid", TcpPort::HostNotFound, "Host not found", "Host niet gevonden", "Hôte introuvable"},
        {"", TcpPort::HostNotFound, "Host not found", "Host niet gevonden", "Hôte introuvable"},
        {"255.255.255.255", TcpPort::ConnectionAborted, "Network unreachable", "Netwerk onbereikbaar",
         "Le réseau ne répond pas"},
    };
    const quint16 refusing = closedPort();
    for (const char* language : {"", "nl", "fr"}) {
        QTranslator translator;
        if (*language) {
            ASSERT_TRUE(
                translator.load(QLocale(language), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
            QCoreApplication::installTranslator(&translator);
        }
        for (const Case& failure : cases) {
            const std::unique_ptr<TcpPort> port = TcpPorts::current().make();
            const Outcome outcome = connectAndWait(*port, failure.host, refusing);
            // The port is closed by the time that its handler hears of it.
            EXPECT_EQ(outcome.events, QStringList({"error", "0"})) << failure.host;
            EXPECT_EQ(outcome.code, failure.code) << failure.host;
            const char* text = *language == 'n' ? failure.dutch : *language == 'f' ? failure.french : failure.english;
            EXPECT_EQ(outcome.text, QString::fromUtf8(text)) << failure.host << ' ' << language;
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

/// A device that takes no more connections: the machine drops the attempts, and the port gives up after two of them.
TEST(TcpPort, GivesUpAConnectionThatHangsAfterTwoAttemptsOfItsTimeout)
{
    const int device = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(device, reinterpret_cast<sockaddr*>(&address), size), 0);
    ::getsockname(device, reinterpret_cast<sockaddr*>(&address), &size);
    ASSERT_EQ(::listen(device, 0), 0);
    // The one connection that its queue holds.
    const int first = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(first, reinterpret_cast<sockaddr*>(&address), size), 0);

    const std::unique_ptr<TcpPort> port = makeSystemTcpPort(std::chrono::milliseconds(300));
    QElapsedTimer waited;
    waited.start();
    const Outcome outcome = connectAndWait(*port, "127.0.0.1", ntohs(address.sin_port));
    // The timer is a coarse one, as Qt's is, and may end a little early.
    EXPECT_GE(waited.elapsed(), 2 * 270);
    EXPECT_EQ(outcome.events, QStringList({"error", "0"}));
    EXPECT_EQ(outcome.code, TcpPort::TimedOut);
    EXPECT_EQ(outcome.text, "Connection timed out");
    ::close(first);
    ::close(device);
}

/// A name is looked up beside the event loop; a port closed or ended meanwhile hears nothing of it.
TEST(TcpPort, LooksANameUpWithoutWaitingAndForgetsTheLookupOfAPortClosedMeanwhile)
{
    const std::unique_ptr<TcpListener> device = TcpPorts::makeListener();
    const quint16 address = listenNear(*device, 47511);
    ASSERT_NE(address, 0) << device->error().toStdString();
    device->onConnectionRequest = [&] { device->accept(); };

    QStringList events;
    auto note = [&](TcpPort& port) {
        port.onConnected = [&] { events << "connected"; };
        port.onError = [&](int, const QString& text) { events << text; };
    };
    const std::unique_ptr<TcpPort> closed = TcpPorts::current().make();
    note(*closed);
    closed->connectTo("localhost", address);
    EXPECT_EQ(closed->state(), TcpPort::Looking);
    closed->close();
    EXPECT_EQ(closed->state(), TcpPort::Closed);
    std::unique_ptr<TcpPort> ended = TcpPorts::current().make();
    note(*ended);
    ended->connectTo("localhost", address);
    ended.reset();
    finishBackgroundWork();
    QTest::qWait(50);
    EXPECT_EQ(events, QStringList());
    EXPECT_EQ(closed->state(), TcpPort::Closed);

    // Closed, it connects again; a port that names the host meanwhile, for another device, shares its lookup.
    const std::unique_ptr<TcpListener> other = TcpPorts::makeListener();
    const quint16 otherAddress = listenNear(*other, address + 1);
    ASSERT_NE(otherAddress, 0) << other->error().toStdString();
    other->onConnectionRequest = [&] { other->accept(); };
    closed->connectTo("localhost", address);
    EXPECT_EQ(closed->state(), TcpPort::Looking);
    const std::unique_ptr<TcpPort> second = TcpPorts::current().make();
    note(*second);
    second->connectTo("localhost", otherAddress);
    EXPECT_EQ(second->state(), TcpPort::Looking);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.size() == 2; }));
    EXPECT_EQ(events, QStringList({"connected", "connected"}));
    EXPECT_EQ(closed->state(), TcpPort::Connected);
    EXPECT_EQ(second->state(), TcpPort::Connected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return device->isConnected() && other->isConnected(); }));
}

/// What the system does not take at once is sent later, in order; what is still unsent when the port closes is
/// dropped, and the device hears of the close.
TEST(TcpPort, SendsWhatTheSystemCouldNotTakeInOrderAndDropsItOnClose)
{
    const std::unique_ptr<TcpListener> device = TcpPorts::makeListener();
    const quint16 address = listenNear(*device, 47611);
    ASSERT_NE(address, 0) << device->error().toStdString();
    device->onConnectionRequest = [&] { device->accept(); };
    QByteArray heard;
    bool deviceHeardTheClose = false;
    device->onReceive = [&](const QByteArray& bytes) { heard += bytes; };
    device->onClosed = [&] { deviceHeardTheClose = true; };

    const std::unique_ptr<TcpPort> port = TcpPorts::current().make();
    bool connected = false;
    port->onConnected = [&] { connected = true; };
    port->connectTo("127.0.0.1", address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected && device->isConnected(); }));

    // Far more than the system's buffers hold, in pieces that tell their order.
    QByteArray sent;
    for (int piece = 0; piece < 64; ++piece) {
        const QByteArray bytes = QByteArray(256 * 1024, char('a' + piece % 26));
        port->write(bytes);
        sent += bytes;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.size() == sent.size(); }, 20000)) << heard.size();
    EXPECT_TRUE(heard == sent);

    heard.clear();
    device->onReceive = [&](const QByteArray& bytes) {
        heard += bytes;
        // The device reads slowly, so that much is left unsent.
        QTest::qSleep(1);
    };
    for (int piece = 0; piece < 64; ++piece)
        port->write(QByteArray(256 * 1024, 'x'));
    port->close();
    EXPECT_EQ(port->state(), TcpPort::Closed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return deviceHeardTheClose; }, 20000));
    EXPECT_LT(heard.size(), 64 * 256 * 1024);
    EXPECT_FALSE(device->isConnected());
}

/// Each handler may end its port, and what the port left to the event loop then finds it gone.
TEST(TcpPort, EachHandlerMayEndItsPort)
{
    const std::unique_ptr<TcpListener> device = TcpPorts::makeListener();
    const quint16 address = listenNear(*device, 47711);
    ASSERT_NE(address, 0) << device->error().toStdString();
    bool hangUp = false;
    device->onConnectionRequest = [&] {
        device->accept();
        device->write("hello");
        if (hangUp)
            device->close();
    };
    const quint16 refusing = closedPort();

    struct Case {
        const char* handler;
        quint16 address;
        bool hangUp;
    };
    for (const Case& test :
         {Case{"connected", address, false}, Case{"closed", address, true}, Case{"error", refusing, false}}) {
        hangUp = test.hangUp;
        if (!device->isListening())
            ASSERT_TRUE(device->listen(address));
        std::unique_ptr<TcpPort> port = TcpPorts::current().make();
        QStringList events;
        auto end = [&](const char* event) {
            events << event;
            if (QLatin1String(event) == QLatin1String(test.handler))
                port.reset();
        };
        port->onConnected = [&] { end("connected"); };
        port->onReceive = [&](const QByteArray&) { end("received"); };
        port->onClosed = [&] { end("closed"); };
        port->onError = [&](int, const QString&) { end("error"); };
        port->connectTo("127.0.0.1", test.address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !port; })) << test.handler << ' ' << events.join(',').toStdString();
        EXPECT_EQ(events.last(), test.handler);
        QTest::qWait(20);
        EXPECT_EQ(events.last(), test.handler);
    }
}

/// A device test listens on a port of its own: a taken one is told, and one connection is served at a time.
TEST(TcpListener, RefusesATakenPortAndServesOneConnectionThenListensNoMore)
{
    const std::unique_ptr<TcpListener> device = TcpPorts::makeListener();
    const quint16 address = listenNear(*device, 47811);
    ASSERT_NE(address, 0) << device->error().toStdString();
    const std::unique_ptr<TcpListener> other = TcpPorts::makeListener();
    EXPECT_FALSE(other->listen(address));
    EXPECT_FALSE(other->isListening());
    EXPECT_EQ(other->error(), "The bound address is already in use");

    int requests = 0;
    device->onConnectionRequest = [&] { ++requests; };
    QByteArray heard;
    bool closed = false;
    device->onReceive = [&](const QByteArray& bytes) { heard += bytes; };
    device->onClosed = [&] { closed = true; };
    EXPECT_FALSE(device->accept());

    const std::unique_ptr<TcpPort> port = TcpPorts::current().make();
    QByteArray answered;
    port->onReceive = [&](const QByteArray& bytes) { answered += bytes; };
    port->onConnected = [&] { port->write("weight?"); };
    port->connectTo("127.0.0.1", address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests == 1; }));
    EXPECT_TRUE(device->accept());
    EXPECT_TRUE(device->isConnected());
    EXPECT_FALSE(device->isListening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard == "weight?"; }));
    device->write("12345");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == "12345"; }));

    // It listens no more: a second port is refused.
    const std::unique_ptr<TcpPort> second = TcpPorts::current().make();
    const Outcome refused = connectAndWait(*second, "127.0.0.1", address);
    EXPECT_EQ(refused.code, TcpPort::ConnectionRefused);

    port->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }));
    EXPECT_FALSE(device->isConnected());
    EXPECT_EQ(requests, 1);
}

TEST(MemoryPorts, BehaveLikeACable)
{
    TestClock clock;
    MemoryPorts ports;
    const auto port = makeComPort(2, "");
    EXPECT_THROW(port->open(), PortError);

    QByteArray heard;
    ports.plugIn("COM2").onReceive = [&](const QByteArray& bytes) { heard += bytes; };
    port->open();
    EXPECT_THROW(makeComPort(2, "")->open(), PortError);
    port->write("one");
    port->write("two");
    EXPECT_EQ(heard, "");
    clock.advance(MemoryPorts::transitTime);
    EXPECT_EQ(heard, "onetwo");

    ports.unplug("COM2");
    EXPECT_FALSE(port->isOpen());
    EXPECT_THROW(port->open(), PortError);
}

} // namespace
} // namespace quendral

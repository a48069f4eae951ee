#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/io/ports/memory_ports.h"
#include "platform/io/ports/port_map.h"
#include "platform/io/ports/pseudo_terminal.h"
#include "platform/io/ports/tcp_port.h"
#include "support/base/environment_variable.h"
#include "support/base/test_clock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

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

TEST(TcpPort, SocketsLoadedAheadAreThoseThatTheFirstPortTakes)
{
    const QByteArray sockets =
        (QCoreApplication::applicationDirPath() + "/../lib/libquendral-sockets.so").toLocal8Bit();
    ASSERT_EQ(dlopen(sockets, RTLD_LAZY | RTLD_NOLOAD), nullptr) << "loaded before the test";
    {
        // Another factory in their place, as in tests: nothing to load.
        struct Elsewhere final : TcpPorts {
            std::unique_ptr<TcpPort> make() override { return {}; }
        } elsewhere;
        TcpPorts* const machine = TcpPorts::install(&elsewhere);
        TcpPorts::loadAhead();
        finishBackgroundWork();
        TcpPorts::install(machine);
        EXPECT_EQ(dlopen(sockets, RTLD_LAZY | RTLD_NOLOAD), nullptr);
    }
    TcpPorts::loadAhead();
    finishBackgroundWork();
    void* loaded = dlopen(sockets, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(loaded, nullptr);
    dlclose(loaded);
    EXPECT_EQ(TcpPorts::current().make()->state(), TcpPort::Closed);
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

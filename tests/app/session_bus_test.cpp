#include "platform/base/background.h"
#include "platform/base/os/deferred.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <pthread.h>

namespace quendral {
namespace {

using namespace std::chrono_literals;

std::atomic<int> forks = 0;

void connectSessionBus()
{
    reinterpret_cast<void (*)()>(
        libraryFunction(qPrintable(QCoreApplication::applicationDirPath() + "/../lib/libquendral-bus.so"),
                        "quendral_connectSessionBus"))();
}

// Each runs in a process of its own, as Qt keeps the first connection to the session's bus for good.

TEST(SessionBus, WhereTheSessionHasNoBusNorALauncherNothingIsForkedToStartOne)
{
    if (QFileInfo("/usr/bin/dbus-launch").exists())
        GTEST_SKIP() << "the session's bus launcher is installed";
    EXPECT_EXIT(
        {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            const QTemporaryDir nothing;
            qputenv("PATH", nothing.path().toUtf8());
            // On a display, as where the start connects: without one the bus library would start no bus anyway.
            qputenv("DISPLAY", ":99");
            pthread_atfork([] { ++forks; }, nullptr, nullptr);
            connectSessionBus();
            std::_Exit(forks == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SessionBus, TheBusThatListensInTheSessionsRuntimeFolderIsConnectedTo)
{
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty() ||
        QStandardPaths::findExecutable("dbus-send").isEmpty())
        GTEST_SKIP() << "no bus to start";
    const QString socket = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("bus");
    const ProgramResult started =
        runProgram("dbus-daemon", {"--session", "--fork", "--print-pid=1", "--address=unix:path=" + socket}, 10s);
    const int daemon = QString(started.output).trimmed().toInt();
    ASSERT_GT(daemon, 0);
    EXPECT_EXIT(
        {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            connectSessionBus();
            // The bus's own name, dbus-send's and ours.
            const ProgramResult names =
                runProgram("dbus-send",
                           {"--bus=unix:path=" + socket, "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"},
                           10s);
            std::_Exit(names.output.count("\":1.") >= 2 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    ::kill(daemon, SIGTERM);
}

} // namespace
} // namespace quendral

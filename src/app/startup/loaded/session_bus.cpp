// The session's message bus, in a library of its own: only where Qt's platform itself talks to the bus does the start
// load it, and offscreen nothing does.

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

/// Whether the session may have a bus. Without an address for it, nor the socket that a session's bus listens on, the
/// bus library would fork to have the session's bus launcher start one: the process's memory is copied and its
/// allocator locked meanwhile, to no end where there is no launcher.
bool mayHaveBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty()) {
        const QFileInfo socket(QDir(runtime).filePath("bus"));
        if (socket.exists() && !socket.isDir() && !socket.isFile())
            return true;
    }
    return QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable() ||
           !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

} // namespace

/// Has Qt connect to the session's bus, which it keeps for whoever asks next. Where the session has none, the
/// connection that Qt keeps for it is one that failed at once: Qt's platform finds no bus there, as it would have after
/// trying to start one.
extern "C" void quendral_connectSessionBus()
{
    if (!mayHaveBus()) {
        // The name under which Qt keeps the session's bus, which it takes for that bus once it is taken.
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/no-session-bus"),
                                      QStringLiteral("qt_default_session_bus"));
    }
    QDBusConnection::sessionBus();
}

// The session's message bus, in a library of its own: only where Qt's platform itself talks to the bus does the start
// load it, and offscreen nothing does.

#include <QDBusConnection>

/// Has Qt connect to the session's bus, which it keeps for whoever asks next.
extern "C" void quendral_connectSessionBus()
{
    QDBusConnection::sessionBus();
}

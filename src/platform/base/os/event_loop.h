#pragma once

#include <QByteArray>

namespace quendral {

/// What of the environment decides which event loop Qt runs the program's main thread with.
struct EventLoopEnvironment {
    /// QT_NO_GLIB: set by whoever starts the program, it is left as it is.
    QByteArray noGlib;
    /// QT_QPA_PLATFORMTHEME: a theme that the user names.
    QByteArray platformTheme;
    /// XDG_CURRENT_DESKTOP: the desktops that Qt gives a GTK theme when no theme is named.
    QByteArray currentDesktop;
};

/// Whether the main thread should run Qt's own event loop rather than GLib's. GLib's writes to its wake-up file at
/// every event that is posted to the thread, which a start does about a thousand times, once for each widget made, laid
/// out or updated; Qt's own writes once until the thread has woken. Only a GTK theme needs GLib's loop, since GTK's
/// dialogs live in it.
bool wantsQtEventLoop(const EventLoopEnvironment& environment);

/// Has Qt run the main thread with its own event loop where wantsQtEventLoop() says so. For `main`, before any thread
/// is started, since it sets the environment that QApplication reads. The programs that this one starts inherit the
/// setting; they run in the same environment, where no GTK theme needs GLib's loop either.
void chooseEventLoop();

} // namespace quendral

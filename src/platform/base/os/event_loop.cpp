/*
 * Decides from three environment variables whether Qt should do without GLib's loop, and if so
 * sets QT_NO_GLIB. A value already in that variable comes first, then a named theme, then the
 * desktop.
 */
#include "platform/base/os/event_loop.h"

#include <QList>

#include <cstdlib>

namespace quendral {

namespace {

/// The desktops for which Qt loads its GTK theme when the user names none.
bool isGtkDesktop(const QByteArray& currentDesktop)
{
    static const QList<QByteArray> gtkDesktops = {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
    // One match is enough: "ubuntu:GNOME" gives "UBUNTU" and "GNOME", and the second is listed.
    for (const QByteArray& desktop : currentDesktop.split(':'))
        if (gtkDesktops.contains(desktop.trimmed().toUpper()))
            return true;
    return false;
}

} // namespace

bool wantsQtEventLoop(const EventLoopEnvironment& environment)
{
    if (!environment.noGlib.isEmpty())
        return false; // Chosen already, either way.
    // A named theme decides alone: "gtk3" keeps GLib's loop on any desktop.
    if (!environment.platformTheme.isEmpty())
        return !environment.platformTheme.toLower().contains("gtk");
    return !isGtkDesktop(environment.currentDesktop);
}

void chooseEventLoop()
{
    const EventLoopEnvironment environment = {.noGlib = qgetenv("QT_NO_GLIB"),
                                              .platformTheme = qgetenv("QT_QPA_PLATFORMTHEME"),
                                              .currentDesktop = qgetenv("XDG_CURRENT_DESKTOP")};
    // The 0 leaves a variable that is set but empty as it is, though it passes the check.
    if (wantsQtEventLoop(environment))
        ::setenv("QT_NO_GLIB", "1", 0);
}

} // namespace quendral

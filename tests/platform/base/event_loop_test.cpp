#include "platform/base/os/event_loop.h"

#include <gtest/gtest.h>

namespace quendral {

TEST(EventLoop, QtsOwnRunsTheMainThreadUnlessAGtkThemeNeedsGlibsOrWhoeverStartedTheProgramChose)
{
    const struct {
        EventLoopEnvironment environment;
        bool qtsOwn;
    } cases[] = {
        {{}, true}, // off-screen, a kiosk's bare X server
        {{.currentDesktop = "KDE"}, true},
        {{.currentDesktop = "GNOME"}, false},
        {{.currentDesktop = "ubuntu:GNOME"}, false},
        {{.currentDesktop = "xfce"}, false},
        {{.currentDesktop = "X-Cinnamon"}, false},
        {{.platformTheme = "gtk3"}, false},
        {{.platformTheme = "kde", .currentDesktop = "GNOME"}, true}, // a named theme is the one that loads
        {{.platformTheme = "xdgdesktopportal"}, true},
        {{.noGlib = "0"}, false},
        {{.noGlib = "1", .currentDesktop = "GNOME"}, false}, // set already: left as it is
    };
    for (const auto& [environment, qtsOwn] : cases)
        EXPECT_EQ(wantsQtEventLoop(environment), qtsOwn)
            << "theme " << environment.platformTheme.constData() << ", desktop "
            << environment.currentDesktop.constData() << ", QT_NO_GLIB " << environment.noGlib.constData();
}

} // namespace quendral

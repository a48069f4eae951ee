#pragma once

#include "app/presence/watches.h"
#include "app/window/hot_keys.h"
#include "app/window/main_window.h"

#include <future>
#include <optional>

namespace quendral {

/// All that runs between the log-in and the shutdown: the main window, the hot keys, the watches, and the windows that
/// open by themselves. Make it after loadDossierSettings(), then run the event loop.
class Workplace {
public:
    /// `endLoop` is called when a shutdown has been accepted.
    explicit Workplace(Action endLoop);
    /// Closes all forms and lines, and waits for the work in the background.
    ~Workplace();

    MainWindow& window() { return *m_window; }

private:
    void bindHotKeys();
    void openStandingWindows();

    std::optional<MainWindow> m_window;
    HotKeys m_hotKeys;
    MessageWatch m_messages;
    ShutdownWatch m_shutdown;
    Timer m_opening{[this] { openStandingWindows(); }};
    /// The pages of the heap that the windows after the first paint fill.
    std::shared_future<void> m_heapReady;
};

/// Answers the user's request to end the program: refused while a weighing screen or another form that must be closed
/// first is open.
void ExitProcWeight();

} // namespace quendral

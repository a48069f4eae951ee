#pragma once

#include "platform/base/clock.h"

namespace quendral {

/// What the Export/Import toolbar does, without its widgets: its two buttons, and its timer that runs the site's
/// routines every `user_import_timer` seconds. Without a routine, a button runs the proposed definitions unattended.
class ExchangeRuns {
public:
    ExchangeRuns();

    void runImport();
    void runExport();
    /// The time between two runs of the timer; zero when it does not run.
    Milliseconds interval() const { return m_interval; }

private:
    void tick();

    Milliseconds m_interval{};
    Timer m_timer{[this] { tick(); }};
};

/// Shows the toolbar in the main window; it stays until the program ends.
void showExpImpBar();

} // namespace quendral

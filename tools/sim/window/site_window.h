#pragma once

#include "sim/site.h"

#include <QPushButton>

namespace quendral::sim {

/// The simulator's window: the bridges on the left and the badge terminals and the printer on the right, to be worked
/// as a driver would.
class SiteWindow final : public QWidget {
public:
    explicit SiteWindow(Site& site);

    /// Shows a small button that stays above all windows and brings this one forward, since the program fills the
    /// screen.
    void showHandle();

private:
    void closeEvent(QCloseEvent*) override { m_handle.close(); }

    QPushButton m_handle;
};

} // namespace quendral::sim

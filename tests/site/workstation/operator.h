#pragma once

#include "site/workstation/yard.h"
#include "ui/form/tmqform.h"

namespace quendral::site {

/// Works the weighing screen of one lane, with real keys and clicks.
class Operator {
public:
    explicit Operator(int lane) : m_lane(lane) {}

    /// Opens the screen, fills it in and presses the weigh button.
    void weigh(const Crossing& crossing);
    /// Unless it still waits for its weight. One that has failed to save is cancelled.
    void closeIdleScreen();
    bool isWeighing() const { return m_screen != nullptr; }

private:
    const int m_lane;
    std::unique_ptr<tmqform> m_screen;
};

} // namespace quendral::site

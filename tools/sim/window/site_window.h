#pragma once

#include "sim/site.h"

#include <QWidget>

namespace quendral::sim {

/// The simulator's window: the bridges on the left and the badge terminals and the printer on the right, to be worked
/// as a driver would.
class SiteWindow final : public QWidget {
public:
    explicit SiteWindow(Site& site);
};

} // namespace quendral::sim

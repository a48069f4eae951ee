#pragma once

#include "settings/frame/settings_pages.h"

namespace quendral {

/// The unattended weighing cycle.
class CyclePages : public SettingsPages {
public:
    using SettingsPages::SettingsPages;

    /// Its switches and weight checks. `perSite` adds the limits that single sites asked for.
    Layout rules(bool perSite);
    Layout displayLines();
    Layout touchTerminal();

private:
    Layout weightChecks(bool perSite);
    Layout quantityLimits();
};

} // namespace quendral

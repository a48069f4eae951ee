#pragma once

#include "settings/frame/settings_pages.h"

namespace quendral {

/// The serial lines, and the indicators, badge readers and touch displays on them.
class DevicePages : public SettingsPages {
public:
    using SettingsPages::SettingsPages;

    /// How much a form offers of the devices.
    enum class Reach { Serial, SerialAndTcp };

    Layout indicatorLine(Reach reach);
    Layout indicators(Reach reach);
    Layout indicatorTimes();
    /// With `offersEndless`, the switch that never sets an indicator off-line.
    Layout indicatorRetries(bool offersEndless);

    Layout badgeReaders(Reach reach);
    Layout badgeTimes();

    Layout touchDisplays();

    /// The pace of the communication centre.
    Layout timing();
    Layout weighingNetwork();

private:
    /// A port number with the device that it stands for, and the line settings.
    Layout serialLine(const QString& name, int& port, QString& settings, Reach reach);
    tmqspinner& address(int& setting);
    tmqspinner& retries(int& setting);
    Layout restartHint();
};

} // namespace quendral

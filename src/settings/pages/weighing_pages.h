#pragma once

#include "settings/frame/settings_pages.h"

namespace quendral {

/// What the operator's weighing screen does.
class WeighingPages : public SettingsPages {
public:
    using SettingsPages::SettingsPages;

    /// The switches that every site has.
    Layout screenOptions();
    /// The switches of the standard edition.
    Layout standardOptions();
    /// Both, with the script that runs after each weighing.
    Layout manualWeighing();
    /// The last weighing number, which is stored as soon as the field is left.
    Layout weighingNumber();
    /// Reads that number anew.
    void loadWeighingNumber();

private:
    qint64 m_lastNumber = 0;
};

} // namespace quendral

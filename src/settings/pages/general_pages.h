#pragma once

#include "settings/frame/settings_pages.h"

namespace quendral {

/// What belongs to no device and to no kind of weighing.
class GeneralPages : public SettingsPages {
public:
    using SettingsPages::SettingsPages;

    Layout weighingDefaults();
    /// The language, with a line of tools on the translations.
    Layout language(const Layout& tools);
    Control& importButton();
    Control& importSiteTextsButton();
    Control& fillButton();
    Layout housekeeping();
    Layout exportToolbar();
    /// The programs that run around an import and an export.
    Layout outsidePrograms();
    Layout camera();
};

} // namespace quendral

#pragma once

#include "settings/frame/settings_pages.h"

namespace quendral {

/// The choice of the edition, and the settings of single editions and sites.
class EditionPages : public SettingsPages {
public:
    using SettingsPages::SettingsPages;

    Layout qerna();
    Layout qernaLists();
    Layout soilLimit();
    Layout tareCheck();
    /// Whether manual weighings can be started from a station.
    Layout manualFromStation();
    Layout perwolden();
    Layout osterwijn();
    Layout edition();
    /// The packaging-waste declaration.
    Layout vedizizu();
    /// The repair dossiers and their claims platform.
    Layout claims();
};

/// Makes the edition value take what the list of *Versie* offers, and the editions that it does not offer by their
/// names, so that whoever sets it without the form stores what the program reads.
void offerEditionValues();

} // namespace quendral

#pragma once

#include "lib/settings/setting.h"

namespace quendral {

/// Stores a setting in a dossier, for `appl.user` or `appl.machine` if it is kept per user or per workstation.
/// A pass code is stored as its hash. Raises Error for a text that the setting cannot hold.
void storeSetting(const QString& dossierName, const Setting& setting, const QString& text);

} // namespace quendral

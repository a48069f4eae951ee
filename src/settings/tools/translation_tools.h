#pragma once

#include <QString>

#include <optional>

namespace quendral {

// Tools on the general translation table, `vertaal`. They show their progress; what was written before the user
// cancelled stays written.

/// Merges the texts of a table file, and says how many; nothing when cancelled. Raises FileError for another table.
std::optional<int> importTranslations(const QString& path);

/// Moves the site's own texts, `vertaalu`, into the general table, and says how many; nothing when cancelled.
std::optional<int> adoptSiteTranslations();

/// Fills empty translations from codes with the same text in the user's language, then from those with the same
/// default text. A text never changes language.
void fillTranslations();

} // namespace quendral

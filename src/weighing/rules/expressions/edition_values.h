#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QString>

// Values that the ticket templates and report layouts of single editions name; nothing else calls them.

namespace quendral {

/// The age ("leeftijd") at slaughter in months, with the days as a fraction of a 30-day month; 0 without both dates.
Decimal Leeftijd(Date birth, Date slaughter);
/// The cold weight ("koud gewicht") of a warm carcass: less `sterbold_koud_gewicht_aftrek` percent, whole.
Decimal Koudgewicht(Decimal weight);
/// The file in which the signature pad keeps the signature ("handtekening") of that record.
QString handtekening(const QString& id);
/// The product's clause lines ("clausules") in their order, each trimmed, joined by CR LF.
QString OlvaqClausule(const QString& product);
/// The prompt of the grain cooperative's menu, in the user's language.
QString OlvaqMenuPrompt();

/// Registers the functions above.
void registerEditionValues();

} // namespace quendral

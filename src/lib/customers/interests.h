#pragma once

#include <QString>

namespace quendral {

/// How a selection of interests is matched, as the user is offered it: "OF", "EN", "NIET", "EXACTE".
enum class InterestMode { Any = 1, All = 2, None = 3, Exact = 4 };

/// "Interest select": whether a record's interest flags (a "1" per interest it has) pass a selection of the same form.
/// Only the places within the record's own flags are compared, so empty flags fail `Any` and pass the others. Any other
/// mode number than 1 to 4 fails.
bool intresseSelect(const QString& flags, const QString& selection, int mode = 1);

/// "Description of interests": the names of the interests that the flags set, joined by "+", padded to 200.
QString Oms_Interesse(const QString& flags);

} // namespace quendral

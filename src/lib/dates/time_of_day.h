#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

namespace quendral {

/// "Hour to minutes": "hh:mm" or "hh:mm:ss", possibly negative, as minutes with two decimals.
/// A text without a colon is whole hours; "8:5" is 8:50.
Decimal Uur2Min(const QString& time);

/// "Minutes to hour": "hh:mm:ss" or "hh:mm". Hours do not wrap at 24, and seconds are cut off, not rounded.
QString Min2Uur(Decimal minutes, bool withoutSeconds = false);

/// "Round hours": minutes rounded up, or down, to a quarter of an hour.
Decimal RNDUren(Decimal minutes, bool down = false);

/// "Determine end time": "hh:mm" so many minutes after `begin`.
QString Bepaal_Eindtijd(const QString& begin, Decimal minutes);

/// The minutes from now until a day and time; negative when that has passed.
Decimal MinutesFromNow(Date date, const QString& time);

/// The clock of the file server that holds `folder` (empty: the program folder), read from the time stamp of a
/// new file. The workstation's own clock when nothing can be written there.
DateTime GetServerTime(const QString& folder = {});

} // namespace quendral

#pragma once

#include "platform/base/date.h"

namespace quendral {

/// Where a date falls in the bookkeeping (`pepx`).
struct BookPeriod {
    int year = 0;   ///< the book year
    int period = 0; ///< counted from its first period; 0 when none holds the date
};

/// The period of a date: the book years from the date's year + 1 down to its year − 2 are tried in turn, each with
/// its first 24 periods in order (which may run on into the next book year). Without one, period 0 of the date's
/// year − 3.
BookPeriod bookPeriodOf(Date date);

} // namespace quendral

#pragma once

#include "platform/base/date.h"
#include "schema/pepx.h"

#include <map>
#include <vector>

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

/// bookPeriodOf() for many dates, such as the documents of one posting run: each book year's periods are read once.
class BookPeriods {
public:
    BookPeriod of(Date date);

private:
    std::map<int, std::vector<Pepx>> m_years;
};

} // namespace quendral

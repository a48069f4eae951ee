#pragma once

#include "platform/base/date.h"

namespace quendral::site {

/// What can be seen at a workstation. It tells each to the ledger at once, as a line on its standard output.
struct Event {
    enum class Kind {
        Arrived,   ///< the truck drove onto the bridge whose lane is the text
        Released,  ///< its barrier opened
        WavedOn,   ///< its barrier stayed down, but the office found the weighing
        NotStored, ///< its barrier stayed down and the office found nothing, so it tries again
        /// The text came out of the printer. The number is 1 when a kill followed at once, and 2 when it says only
        /// that the ticket of the step before the kill may come again.
        Ticket,
        LineFault, ///< it is over; the number is the lane whose indicator it hit, everyLane or noLane
        DiskFull,
        Failure,  ///< the program reported that its database failed
        Kill,     ///< its last words; the number is 1 inside a transaction
        Memory,   ///< resident pages
        Listed,   ///< the office ran a list
        Finding,  ///< the text says what is wrong
        Finished, ///< the site is empty
    };

    static constexpr int noLane = 0, everyLane = -1;

    Kind kind;
    /// Mostly a truck's.
    int number = 0;
    QString text{};
    int secondOfYear = 0;
    Date day{};

    QByteArray toLine() const;
    static Event fromLine(const QByteArray& line);
};

} // namespace quendral::site

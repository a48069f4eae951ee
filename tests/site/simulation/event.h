#pragma once

#include "platform/base/date.h"

namespace quendral::site {

/// What can be seen at a workstation. It tells each to the ledger at once, as a line on its standard output.
struct Event {
    enum class Kind {
        Arrived,   ///< the truck drove onto a bridge
        Released,  ///< its barrier opened
        WavedOn,   ///< its barrier stayed down, but the office found the weighing
        NotStored, ///< its barrier stayed down and the office found nothing, so it tries again
        Ticket,    ///< the text came out of the printer
        LineFault,
        DiskFull,
        Kill,     ///< its last words; the number is 1 inside a transaction
        Memory,   ///< resident pages
        Listed,   ///< the office ran a list
        Finding,  ///< the text says what is wrong
        Finished, ///< the site is empty
    };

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

#pragma once

#include "platform/base/date.h"
#include "stations/readers/terminal_link.h"

#include <optional>

namespace quendral {

/// What answers the badges of one terminal, as its window shows it.
class ReaderDevice {
public:
    /// A badge that the reader turned away, and why.
    struct RefusedBadge {
        QString badge;
        QString reason;
        DateTime moment;
    };

    virtual ~ReaderDevice() = default;
    virtual TerminalLink& terminal() = 0;

    /// The last badge that was refused here, for the operator to see.
    std::optional<RefusedBadge> lastRefusal;
};

} // namespace quendral

#pragma once

#include "stations/readers/terminal_link.h"

namespace quendral {

/// The badge terminal at a weighbridge: checks the badges that drivers present, switches the reader's outputs and
/// starts the unattended cycle. It has no widgets; `badgeread` is its window.
class BadgeReader {
public:
    explicit BadgeReader(int n);

    /// A badge that the reader turned away, and why.
    struct RefusedBadge {
        QString badge;
        QString reason;
        DateTime moment;
    };

    TerminalLink link;
    /// The last badge that was refused here, for the operator to see.
    std::optional<RefusedBadge> lastRefusal;

private:
    void badgeRead(const QString& number);
    void receivedbadge(const QString& number);
    /// Remembers and logs a refusal; the terminal is told by the caller.
    void refused(const QString& number, const QString& reason);
};

} // namespace quendral

#pragma once

#include "stations/readers/terminal_link.h"

namespace quendral {

/// The badge terminal at a weighbridge: checks the badges that drivers present, switches the reader's outputs and
/// starts the unattended cycle. It has no widgets; `badgeread` is its window.
class BadgeReader {
public:
    explicit BadgeReader(int n);

    TerminalLink link;

private:
    void badgeRead(const QString& number);
    void receivedbadge(const QString& number);
};

} // namespace quendral

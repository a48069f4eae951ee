#pragma once

#include "stations/readers/reader_device.h"

namespace quendral {

/// The badge terminal at a weighbridge: checks the badges that drivers present, switches the reader's outputs and
/// starts the unattended cycle. It has no widgets; `badgeread` is its window.
class BadgeReader final : public ReaderDevice {
public:
    explicit BadgeReader(int n);

    TerminalLink link;
    TerminalLink& terminal() override { return link; }

private:
    void badgeRead(const QString& number);
    void receivedbadge(const QString& number);
    /// Remembers and logs a refusal; the terminal is told by the caller.
    void refused(const QString& number, const QString& reason);
};

} // namespace quendral

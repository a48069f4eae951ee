#pragma once

#include "platform/io/ports/pseudo_terminal.h"
#include "sim/devices/badge_terminal.h"
#include "sim/devices/indicator.h"
#include "sim/devices/receipt_printer.h"

namespace quendral::sim {

/// What to simulate. As it stands, it is the demo dossier's site.
struct SiteOptions {
    int indicators = 1;
    IndicatorProtocol protocol = IndicatorProtocol::Ascii;
    Decimal scale = 1;
    QString indicatorPort = "COM1";
    int readers = 1;
    QString readerPort = "COM2";
    QString printerPort = "COM3";
};

/// Indicators and badge terminals, with addresses from 1, and a receipt printer, on pseudo-terminals that it lists in
/// ports.ini.
class Site {
public:
    /// Raises Error when a pseudo-terminal cannot be made or ports.ini cannot be written.
    explicit Site(const SiteOptions& options);

    std::vector<Indicator*> indicators;
    std::vector<BadgeTerminal*> terminals;
    ReceiptPrinter* printer = nullptr;
    /// As in ports.ini: "COM1=/dev/pts/4".
    QStringList ports;

private:
    struct Line {
        PseudoTerminal port;
        Bus bus{port};
    };

    Bus& openLine(const QString& name);

    std::list<Line> m_lines;
};

} // namespace quendral::sim

#pragma once

#include "platform/io/ports/pseudo_terminal.h"
#include "sim/devices/badge_terminal.h"
#include "sim/devices/indicator.h"
#include "sim/devices/loading_controller.h"
#include "sim/devices/receipt_printer.h"
#include "sim/devices/tag_reader.h"
#include "sim/devices/tcp_badge_terminal.h"
#include "sim/devices/tcp_front.h"
#include "sim/devices/touch_panel.h"
#include "sim/devices/yard.h"

namespace quendral::sim {

/// What to simulate. As it stands, it is the demo dossier's site.
struct SiteOptions {
    int indicators = 1;
    IndicatorProtocol protocol = IndicatorProtocol::Ascii;
    Decimal scale = 1;
    QString indicatorPort = "COM1";
    /// Indicators on TCP, numbered after those on the port, each on a free port of 127.0.0.1 that ports.ini gives
    /// under the name INDICATOR and its number.
    int tcpIndicators = 0;
    /// Their one weight register is a signed 16-bit number, so a 40 t bridge counts in tens of kilograms.
    Decimal tcpScale = 10;
    int readers = 3;
    QString readerPort = "COM2";
    /// RFID tag readers, each on a free port of 127.0.0.1 that ports.ini gives under the name TAGREADER and its number.
    int tagReaders = 1;
    /// Badge terminals on TCP, numbered after those on the port, each on a free port of 127.0.0.1 that ports.ini gives
    /// under the name BADGETCP and its number.
    int tcpReaders = 1;
    QString printerPort = "COM3";
    /// Touch displays on Modbus RTU, with addresses from 1.
    int touchPanels = 1;
    QString touchPort = "COM4";
    /// Behind each Modbus indicator, the loading controller of a tank-loading site.
    bool loadingControllers = false;
    /// The six terminals are a yard's, with a gate that moves.
    bool yard = false;
};

/// Indicators and badge terminals, with addresses from 1, and a receipt printer, on pseudo-terminals that it lists in
/// ports.ini. When it ends, ports.ini gets back the lines that it replaced, and loses those that it added, unless
/// someone changed them in the meantime.
class Site {
public:
    /// Raises Error when a pseudo-terminal cannot be made or ports.ini cannot be written.
    explicit Site(const SiteOptions& options);

    std::vector<Indicator*> indicators;
    std::vector<BadgeTerminal*> terminals;
    ReceiptPrinter* printer = nullptr;
    std::vector<TagReader*> tagReaders;
    std::vector<std::unique_ptr<LoadingController>> loadingControllers;
    std::vector<TcpBadgeTerminal*> tcpTerminals;
    std::unique_ptr<Yard> yard;
    std::vector<TouchPanel*> touchPanels;
    /// As in ports.ini: "COM1=/dev/pts/4", "INDICATOR2=127.0.0.1:40123".
    QStringList ports;

private:
    /// The lines of ports.ini that the site wrote, and what stood there before, to be put back when it ends; also when
    /// it fails to start, as a member that was made is undone then.
    class PortLines {
    public:
        PortLines() = default;
        PortLines(const PortLines&) = delete;
        PortLines& operator=(const PortLines&) = delete;
        ~PortLines();
        void set(const QString& port, const QString& device);

    private:
        struct Written {
            QString port;
            QString line;
            std::optional<QString> earlier;
        };
        std::vector<Written> m_written;
    };

    struct Line {
        explicit Line(const QString& name) : bus(port, name) {}
        PseudoTerminal port;
        Bus bus;
    };

    struct Connection {
        explicit Connection(int n) : front(n), bus(front.port(), "INDICATOR" + QString::number(n)) {}
        TcpFront front;
        Bus bus;
    };

    Bus& openLine(const QString& name);
    Bus& listen(int n);
    void list(const QString& port, const QString& device);

    PortLines m_portLines;
    std::list<Line> m_lines;
    std::list<Connection> m_connections;
    std::list<TagReader> m_tagReaders;
    std::list<TcpBadgeTerminal> m_tcpTerminals;
};

} // namespace quendral::sim

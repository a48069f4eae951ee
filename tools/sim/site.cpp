/*
 * Builds a simulated site from its options: opens the lines, puts the devices on them and
 * publishes where each can be reached. openLine and listen each create a bus and pass its address
 * to list, which writes it to ports.ini and adds it to ports. The public lists hold plain pointers
 * to devices owned elsewhere in the Site. When the Site ends, PortLines restores the lines of
 * ports.ini that it replaced.
 */
#include "sim/site.h"

#include "platform/io/ports/port_map.h"
#include "sim/devices/modbus_indicator.h"

#include <QDebug>

#include <ranges>

namespace quendral::sim {

Site::Site(const SiteOptions& options)
{
    Aanduid wiring = standardWiring();
    wiring.ad_schaal = options.scale;
    if (options.indicators > 0) {
        Bus& bus = openLine(options.indicatorPort);
        for (int slave = 1; slave <= options.indicators; ++slave)
            indicators.push_back(&addIndicator(bus, options.protocol, slave, wiring));
    }
    // A copy of the serial wiring that differs in its scale alone.
    Aanduid tcpWiring = wiring;
    tcpWiring.ad_schaal = options.tcpScale;
    // Numbering goes on after the line: with two indicators there, the first on TCP is number 3,
    // listed as INDICATOR3.
    for (int n = options.indicators + 1; n <= options.indicators + options.tcpIndicators; ++n) {
        auto& indicator = dynamic_cast<ModbusIndicator&>(addIndicator(listen(n), IndicatorProtocol::Tcp, n, tcpWiring));
        // m_connections.back() is the connection that listen(n) added just above. The callback
        // keeps a reference to the indicator, so it must not be called once that is gone.
        m_connections.back().front.printTo([&indicator](const QByteArray& text) { indicator.printOnPort(text); });
        indicators.push_back(&indicator);
    }
    for (Indicator* indicator : indicators) {
        // Runs after both loops, so it covers indicators on the line and on TCP; for one that is
        // not Modbus the cast gives null and it is passed over.
        if (auto* modbus = dynamic_cast<ModbusIndicator*>(indicator); modbus && options.loadingControllers)
            loadingControllers.push_back(std::make_unique<LoadingController>(*modbus));
    }
    if (options.readers > 0) {
        Bus& bus = openLine(options.readerPort);
        for (int address = 1; address <= options.readers; ++address)
            terminals.push_back(&bus.add<BadgeTerminal>(address));
    }
    // Must follow the loop above: Yard takes the list as it stands now and uses terminal 5 in its
    // constructor.
    if (options.yard)
        yard = std::make_unique<Yard>(terminals);
    printer = &openLine(options.printerPort).add<ReceiptPrinter>();
    if (options.touchPanels > 0) {
        Bus& bus = openLine(options.touchPort);
        for (int address = 1; address <= options.touchPanels; ++address)
            touchPanels.push_back(&bus.add<TouchPanel>(address));
    }
    for (int n = 1; n <= options.tagReaders; ++n) {
        // The address of this element is kept in tagReaders, so m_tagReaders must be a container
        // that does not move its elements as it grows.
        TagReader& reader = m_tagReaders.emplace_back(n);
        const QString name = "TAGREADER" + QString::number(n);
        const QString address = "127.0.0.1:" + QString::number(reader.listensOn());
        list(name, address);
        tagReaders.push_back(&reader);
    }
    // Numbers continue after the terminals on the line: four there and two here give BADGETCP5 and
    // BADGETCP6.
    for (int n = options.readers + 1; n <= options.readers + options.tcpReaders; ++n) {
        TcpBadgeTerminal& terminal = m_tcpTerminals.emplace_back(n);
        const QString name = "BADGETCP" + QString::number(n);
        const QString address = "127.0.0.1:" + QString::number(terminal.listensOn());
        list(name, address);
        tcpTerminals.push_back(&terminal);
    }
}

Bus& Site::openLine(const QString& name)
{
    Line& line = m_lines.emplace_back(name);
    // Opened before it is listed, so that a program which finds the line in ports.ini finds a
    // working port behind it.
    line.port.open();
    list(name, line.port.device());
    return line.bus;
}

Bus& Site::listen(int n)
{
    Connection& connection = m_connections.emplace_back(n);
    const QString name = "INDICATOR" + QString::number(n);
    const QString address = "127.0.0.1:" + QString::number(connection.front.listensOn());
    list(name, address);
    return connection.bus;
}

void Site::list(const QString& port, const QString& device)
{
    m_portLines.set(port, device);
    ports << port + '=' + device;
}

void Site::PortLines::set(const QString& port, const QString& device)
{
    // Read before the new line is written, or the former one would be lost. It is empty when the
    // port had no line.
    std::optional<QString> earlier = lineOfPort(port);
    setDeviceOfPort(port, device);
    // Recorded after the write has succeeded; if that raises an Error, there is nothing here to
    // put back.
    m_written.push_back({port, port + '=' + device, std::move(earlier)});
}

Site::PortLines::~PortLines()
{
    // Backwards, so that a port listed twice gets its first line back.
    for (const Written& written : std::views::reverse(m_written)) {
        // Caught for each port apart: one failure does not keep the others from being restored,
        // and an Error leaving a destructor would end the program.
        try {
            putBackPort(written.port, written.line, written.earlier);
        } catch (const Error& error) {
            qWarning().noquote() << "ports.ini:" << written.port << "not put back:" << error.message();
        }
    }
}

} // namespace quendral::sim

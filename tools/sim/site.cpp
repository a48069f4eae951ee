#include "sim/site.h"

#include "platform/io/ports/port_map.h"
#include "sim/devices/modbus_indicator.h"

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
    Aanduid tcpWiring = wiring;
    tcpWiring.ad_schaal = options.tcpScale;
    for (int n = options.indicators + 1; n <= options.indicators + options.tcpIndicators; ++n) {
        auto& indicator = dynamic_cast<ModbusIndicator&>(addIndicator(listen(n), IndicatorProtocol::Tcp, n, tcpWiring));
        m_connections.back().front.printTo([&indicator](const QByteArray& text) { indicator.printOnPort(text); });
        indicators.push_back(&indicator);
    }
    for (Indicator* indicator : indicators) {
        if (auto* modbus = dynamic_cast<ModbusIndicator*>(indicator); modbus && options.loadingControllers)
            loadingControllers.push_back(std::make_unique<LoadingController>(*modbus));
    }
    if (options.readers > 0) {
        Bus& bus = openLine(options.readerPort);
        for (int address = 1; address <= options.readers; ++address)
            terminals.push_back(&bus.add<BadgeTerminal>(address));
    }
    if (options.yard)
        yard = std::make_unique<Yard>(terminals);
    printer = &openLine(options.printerPort).add<ReceiptPrinter>();
    if (options.touchPanels > 0) {
        Bus& bus = openLine(options.touchPort);
        for (int address = 1; address <= options.touchPanels; ++address)
            touchPanels.push_back(&bus.add<TouchPanel>(address));
    }
    for (int n = 1; n <= options.tagReaders; ++n) {
        TagReader& reader = m_tagReaders.emplace_back(n);
        const QString name = "TAGREADER" + QString::number(n);
        const QString address = "127.0.0.1:" + QString::number(reader.listensOn());
        setDeviceOfPort(name, address);
        ports << name + '=' + address;
        tagReaders.push_back(&reader);
    }
    for (int n = options.readers + 1; n <= options.readers + options.tcpReaders; ++n) {
        TcpBadgeTerminal& terminal = m_tcpTerminals.emplace_back(n);
        const QString name = "BADGETCP" + QString::number(n);
        const QString address = "127.0.0.1:" + QString::number(terminal.listensOn());
        setDeviceOfPort(name, address);
        ports << name + '=' + address;
        tcpTerminals.push_back(&terminal);
    }
}

Bus& Site::openLine(const QString& name)
{
    Line& line = m_lines.emplace_back(name);
    line.port.open();
    setDeviceOfPort(name, line.port.device());
    ports << name + '=' + line.port.device();
    return line.bus;
}

Bus& Site::listen(int n)
{
    Connection& connection = m_connections.emplace_back(n);
    const QString name = "INDICATOR" + QString::number(n);
    const QString address = "127.0.0.1:" + QString::number(connection.front.listensOn());
    setDeviceOfPort(name, address);
    ports << name + '=' + address;
    return connection.bus;
}

} // namespace quendral::sim

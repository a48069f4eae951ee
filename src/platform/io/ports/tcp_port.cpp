/*
 * Supplies TCP ports from a replaceable factory, with the machine's sockets as the fallback, and
 * works out which host and port a device is reached at.
 */
#include "platform/io/ports/tcp_port.h"

#include "platform/io/ports/port_map.h"
#include "platform/io/ports/tcp_socket.h"

namespace quendral {
namespace {

class MachineSockets final : public TcpPorts {
    std::unique_ptr<TcpPort> make() override { return makeSystemTcpPort(); }
};

// Not owned, so whoever installs a factory keeps it alive until another replaces it.
TcpPorts* installed = nullptr;

} // namespace

TcpPorts& TcpPorts::current()
{
    static MachineSockets machine;
    return installed ? *installed : machine;
}

std::unique_ptr<TcpListener> TcpPorts::makeListener()
{
    return makeSystemTcpListener();
}

TcpPorts* TcpPorts::install(TcpPorts* ports)
{
    return std::exchange(installed, ports);
}

std::pair<QString, quint16> tcpAddress(const QString& host, const QString& port)
{
    // Not listed, the host is an address or a name of the network.
    const QString address = listedDeviceOfPort(host.trimmed()).value_or(host.trimmed() + ':' + port.trimmed());
    const qsizetype colon = address.lastIndexOf(u':');
    return {address.left(colon).trimmed(), static_cast<quint16>(address.mid(colon + 1).trimmed().toUInt())};
}

} // namespace quendral

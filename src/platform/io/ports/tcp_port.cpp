#include "platform/io/ports/tcp_port.h"

#include "platform/io/ports/byte_port.h"
#include "platform/io/ports/port_map.h"

#include "platform/base/log.h"
#include "platform/base/os/deferred.h"

#include <QCoreApplication>

namespace quendral {
namespace {

/// The sockets' library, from beside this one, at the first port.
TcpPort* makeSocketPort()
{
    static const auto make = reinterpret_cast<TcpPort* (*)(TcpGuard)>(libraryFunction(
        qPrintable(QCoreApplication::applicationDirPath() + "/../lib/libquendral-sockets.so"), "quendral_makeTcpPort"));
    return make(&guarded);
}

TcpListener* makeSocketListener()
{
    static const auto make = reinterpret_cast<TcpListener* (*)(TcpGuard)>(
        libraryFunction(qPrintable(QCoreApplication::applicationDirPath() + "/../lib/libquendral-sockets.so"),
                        "quendral_makeTcpListener"));
    return make(&guarded);
}

class MachineSockets final : public TcpPorts {
    std::unique_ptr<TcpPort> make() override { return std::unique_ptr<TcpPort>(makeSocketPort()); }
};

TcpPorts* installed = nullptr;

} // namespace

TcpPorts& TcpPorts::current()
{
    static MachineSockets machine;
    return installed ? *installed : machine;
}

std::unique_ptr<TcpListener> TcpPorts::makeListener()
{
    return std::unique_ptr<TcpListener>(makeSocketListener());
}

TcpPorts* TcpPorts::install(TcpPorts* ports)
{
    return std::exchange(installed, ports);
}

std::pair<QString, quint16> tcpAddress(const QString& host, const QString& port)
{
    QString address = host.trimmed() + ':' + port.trimmed();
    try {
        address = deviceOfPort(host.trimmed());
    } catch (const PortError&) {
        // Not listed: the host is an address or a name of the network.
    }
    const qsizetype colon = address.lastIndexOf(u':');
    return {address.left(colon).trimmed(), static_cast<quint16>(address.mid(colon + 1).trimmed().toUInt())};
}

} // namespace quendral

#include "platform/io/ports/tcp_port.h"

#include "platform/io/ports/byte_port.h"
#include "platform/io/ports/port_map.h"

#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/base/os/deferred.h"

#include <QCoreApplication>

namespace quendral {
namespace {

/// The sockets' library, beside this one. Qt's network library comes with it, with a dozen others.
QByteArray socketsLibrary()
{
    return (QCoreApplication::applicationDirPath() + "/../lib/libquendral-sockets.so").toLocal8Bit();
}

/// At the first port, unless a worker has loaded them ahead.
TcpPort* makeSocketPort()
{
    static const auto make =
        reinterpret_cast<TcpPort* (*)(TcpGuard)>(libraryFunction(socketsLibrary(), "quendral_makeTcpPort"));
    return make(&guarded);
}

TcpListener* makeSocketListener()
{
    static const auto make =
        reinterpret_cast<TcpListener* (*)(TcpGuard)>(libraryFunction(socketsLibrary(), "quendral_makeTcpListener"));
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

void TcpPorts::loadAhead()
{
    if (installed)
        return;
    runInBackground([library = socketsLibrary()] { libraryFunction(library, "quendral_makeTcpPort"); },
                    [](std::exception_ptr) {});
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

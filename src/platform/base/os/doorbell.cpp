/*
 * Signals between processes through a datagram socket in Linux's abstract namespace. The listener
 * binds the name and a QSocketNotifier watches for datagrams; a ringer connects to the same name,
 * sends one byte and closes.
 */
#include "platform/base/os/doorbell.h"

#include "platform/base/error.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quendral {
namespace {

/// A socket that `attach` has bound or connected to the name; -1 when that failed.
int socketAt(const QString& name, decltype(::connect) attach)
{
    // The leading NUL keeps the name out of the file system.
    sockaddr_un address{.sun_family = AF_UNIX};
    // The rest stays zero and both sides pass the full size, so equal names give equal addresses.
    // At most 106 bytes of a name count.
    qstrncpy(address.sun_path + 1, name.toUtf8().constData(), sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket >= 0 && attach(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

Doorbell::Doorbell(const QString& name, std::function<void()> rung)
{
    const int socket = socketAt(name, ::bind);
    if (socket < 0)
        throw Error(name + ": " + qt_error_string());
    m_notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    // Each activation takes one datagram off the queue and drops its byte, so two rings call
    // `rung` twice.
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [socket, rung = std::move(rung)] {
        if (::recv(socket, nullptr, 0, 0) >= 0)
            rung();
    });
}

Doorbell::~Doorbell()
{
    // Disabled before the close, so that the event loop never watches a closed descriptor.
    m_notifier->setEnabled(false);
    ::close(int(m_notifier->socket()));
}

bool Doorbell::ring(const QString& name)
{
    const int socket = socketAt(name, ::connect);
    if (socket < 0)
        return false;
    const bool isHeard = ::send(socket, "", 1, 0) == 1;
    ::close(socket);
    return isHeard;
}

} // namespace quendral

#include "platform/io/ports/parallel_port.h"

#include "platform/io/ports/byte_port.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quendral {
namespace {

/// Why the device did not open, in the words that an installer can act on.
PortError openingFailure(const QString& device, int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return PortError(device, "poort bestaat niet");
    case EACCES:
    case EPERM: return PortError(device, "geen toegang tot de poort");
    case EBUSY: return PortError(device, "poort is in gebruik");
    case EISDIR: return PortError(device, "is geen printerpoort");
    // The system's own words are for whoever looks further.
    default: return PortError(device, "poort gaat niet open\n" + qt_error_string(error));
    }
}

/// The printer took nothing for its patience, or refused what it was given.
PortError writingFailure(const QString& device, int error)
{
    if (error == ETIMEDOUT)
        return PortError(device, "de printer neemt niets aan");
    return PortError(device, "de printer neemt niets aan\n" + qt_error_string(error));
}

} // namespace

void writeToDevice(const QString& device, QByteArrayView bytes, Milliseconds patience)
{
    const int handle = ::open(QFile::encodeName(device), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        throw openingFailure(device, errno);
    const auto closing = qScopeGuard([handle] { ::close(handle); });

    for (QDeadlineTimer limit(patience); !bytes.isEmpty();) {
        if (const ssize_t written = ::write(handle, bytes.data(), bytes.size()); written > 0) {
            bytes = bytes.sliced(written);
            limit.setRemainingTime(patience);
        } else if ((written < 0 && errno != EAGAIN && errno != EINTR) || limit.hasExpired()) {
            throw writingFailure(device, limit.hasExpired() ? ETIMEDOUT : errno);
        } else {
            QThread::msleep(20);
        }
    }
    // Closing a USB printer drops the last write unless that has gone out.
    pollfd drained{handle, POLLOUT, 0};
    if (::poll(&drained, 1, int(patience.count())) == 0)
        throw writingFailure(device, ETIMEDOUT);
}

} // namespace quendral

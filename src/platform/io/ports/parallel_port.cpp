#include "platform/io/ports/parallel_port.h"

#include "platform/io/ports/byte_port.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace quendral {

void writeToDevice(const QString& device, QByteArrayView bytes, Milliseconds patience)
{
    const int handle = ::open(QFile::encodeName(device), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        throw PortError(device, qt_error_string(errno));
    const auto closing = qScopeGuard([handle] { ::close(handle); });

    for (QDeadlineTimer limit(patience); !bytes.isEmpty();) {
        if (const ssize_t written = ::write(handle, bytes.data(), bytes.size()); written > 0) {
            bytes = bytes.sliced(written);
            limit.setRemainingTime(patience);
        } else if ((written < 0 && errno != EAGAIN && errno != EINTR) || limit.hasExpired()) {
            throw PortError(device, qt_error_string(limit.hasExpired() ? ETIMEDOUT : errno));
        } else {
            QThread::msleep(20);
        }
    }
    // Closing a USB printer drops the last write unless that has gone out.
    pollfd drained{handle, POLLOUT, 0};
    if (::poll(&drained, 1, int(patience.count())) == 0)
        throw PortError(device, qt_error_string(ETIMEDOUT));
}

} // namespace quendral

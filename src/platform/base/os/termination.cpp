/*
 * Turns signals into events: the handler only adds to a counter, whose notifier then runs the
 * action from the event loop, where ordinary code may run.
 */
#include "platform/base/os/termination.h"

#include "platform/base/error.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/eventfd.h>

namespace quendral {
namespace {

/// Writing to this is all that a signal handler can safely do.
int wakeUp = -1;

void handleSignal(int)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int interrupted = errno;
    ::eventfd_write(wakeUp, 1);
    errno = interrupted;
}

} // namespace

void onTermination(std::function<void()> action)
{
    wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeUp < 0)
        throw Error(qt_error_string(errno));
    auto* notifier = new QSocketNotifier(wakeUp, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [action = std::move(action)] {
        // Reading sets the counter back to zero, so three signals that came before it cause one
        // action.
        if (eventfd_t count = 0; ::eventfd_read(wakeUp, &count) == 0)
            action();
    });

    struct sigaction handling {};
    handling.sa_handler = handleSignal;
    handling.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &handling, nullptr);
}

} // namespace quendral

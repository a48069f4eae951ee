/*
 * Opens a pseudo-terminal pair and plays the device on its master side, while another program
 * opens the slave by its path. A notifier on the master hands what that program writes to
 * deliver() from the event loop.
 */
#include "platform/io/ports/pseudo_terminal.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace quendral {

PseudoTerminal::PseudoTerminal() = default;

PseudoTerminal::~PseudoTerminal()
{
    close();
}

void PseudoTerminal::open()
{
    if (isOpen())
        return;
    // Raw mode keeps the terminal from echoing, translating or holding back bytes until a line
    // ends.
    termios raw{};
    cfmakeraw(&raw);
    cfsetspeed(&raw, B9600);
    raw.c_cflag |= CREAD | CLOCAL;
    if (openpty(&m_master, &m_slave, nullptr, &raw, nullptr) != 0)
        throw PortError("/dev/ptmx", qt_error_string(errno));
    fcntl(m_master, F_SETFL, O_NONBLOCK);
    // A child process that inherited either side would keep the line up after close().
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_device = QString::fromLocal8Bit(ttyname(m_slave));
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { read(); });
}

void PseudoTerminal::close()
{
    if (!isOpen())
        return;
    // Switched off before its descriptor closes, and not deleted, since a handler that read()
    // calls may close the port.
    m_notifier->setEnabled(false);
    ::close(std::exchange(m_master, -1));
    ::close(std::exchange(m_slave, -1));
}

void PseudoTerminal::write(const QByteArray& bytes)
{
    if (isOpen() && ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size())) < 0 && errno != EAGAIN)
        throw PortError(m_device, qt_error_string(errno));
}

void PseudoTerminal::read()
{
    // A longer backlog comes in pieces, as the notifier fires again while bytes remain.
    std::array<char, 4096> buffer;
    if (const auto count = ::read(m_master, buffer.data(), buffer.size()); count > 0)
        deliver(QByteArray(buffer.data(), count));
}

} // namespace quendral

#include "platform/io/ports/serial_port.h"

#include "platform/base/os/deferred.h"
#include "platform/io/ports/port_map.h"
#include "platform/io/ports/serial_line.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sys/ioctl.h>
#include <unistd.h>

namespace quendral {
namespace {

/// A line that takes nothing any more must not collect every retry.
constexpr qint64 mostUnsentBytes = 256 * 1024;

/// Qt's serial port, from the library beside this one, which loads with the first.
std::unique_ptr<SerialLine> makeSerialLine()
{
    static const auto make = reinterpret_cast<SerialLine* (*)()>(
        libraryFunction(qPrintable(QCoreApplication::applicationDirPath() + "/../lib/libquendral-serial.so"),
                        "quendral_makeSerialLine"));
    return std::unique_ptr<SerialLine>(make());
}

/// Why the port did not open, in the words that an installer can act on.
QString openingFailure(const SerialLine& line, const QString& device)
{
    switch (line.failure()) {
    case SerialLine::Failure::DeviceNotFound: return "poort bestaat niet";
    case SerialLine::Failure::Permission:
        // Both a lock file and an exclusive open by another program come back as this error.
        if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0)
            return "poort is in gebruik door een ander programma";
        return "geen toegang tot de poort";
    default: return line.errorText();
    }
}

} // namespace

SerialPort::SerialPort(QString name, const LineSettings& settings) : m_name(std::move(name)), m_settings(settings) {}

SerialPort::~SerialPort()
{
    close();
}

SerialLine& SerialPort::line()
{
    if (!m_line) {
        m_line = makeSerialLine();
        m_line->onReceived = [this](const QByteArray& bytes) { deliver(bytes); };
        // Queued, so that the port is never closed from inside its own notifier or a caller's write().
        m_line->onFailed = [this] { lose(); };
    }
    return *m_line;
}

void SerialPort::open()
{
    if (isOpen())
        return;
    const QString device = deviceOfPort(m_name);
    const bool pseudoTerminal = QFileInfo(device).canonicalFilePath().startsWith("/dev/pts/");
    // A pseudo-terminal refuses every character format but the plain one.
    LineSettings format = pseudoTerminal ? LineSettings() : m_settings;
    format.baudRate = m_settings.baudRate;
    SerialLine& port = line();
    if (!port.open(device, format))
        throw PortError(m_name + " (" + device + ')', openingFailure(port, device));
    port.clearInput();
    if (!pseudoTerminal)
        port.raiseModemLines(m_settings);
    port.clearError(); // An adapter without modem lines still carries data.
}

void SerialPort::close()
{
    if (!isOpen())
        return;
    // The system's close waits for unsent bytes.
    if (isSending())
        m_line->clearOutput();
    m_line->close();
}

bool SerialPort::isOpen() const
{
    return m_line && m_line->isOpen();
}

void SerialPort::write(const QByteArray& bytes)
{
    if (!isOpen() || m_line->bytesToWrite() > mostUnsentBytes)
        return;
    m_line->write(bytes);
}

bool SerialPort::isSending() const
{
    int inDriver = 0;
    return isOpen() && (m_line->bytesToWrite() > 0 || (ioctl(m_line->handle(), TIOCOUTQ, &inDriver) == 0 && inDriver));
}

void SerialPort::lose()
{
    if (!isOpen() || m_line->failure() == SerialLine::Failure::None)
        return;
    const PortError error(m_name, "verbinding verbroken");
    close();
    reportLost(error);
}

} // namespace quendral

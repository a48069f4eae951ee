#include "platform/io/ports/serial_port.h"

#include "platform/base/os/deferred.h"
#include "platform/io/ports/port_map.h"
#include "platform/io/ports/serial_line.h"
#include "platform/io/ports/serial_lock.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <map>
#include <optional>

#include <sys/ioctl.h>
#include <sys/stat.h>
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

/// The devices that this program's ports hold open, by their own path: another of its ports is told that the program
/// has the device itself, where Qt's lock would say no more than that it is in use.
std::map<QString, const SerialPort*>& heldDevices()
{
    static std::map<QString, const SerialPort*> held;
    return held;
}

QString ownPath(const QString& device)
{
    const QString path = QFileInfo(device).canonicalFilePath();
    return path.isEmpty() ? device : path;
}

/// Refuses the device when another port of this program or another program holds it.
void refuseWhenHeld(const QString& place, const QString& device)
{
    if (const auto held = heldDevices().find(ownPath(device)); held != heldDevices().end() && held->second->isOpen())
        throw PortError::heldBy(place, held->second->holder);
    if (const std::optional<QString> program = lockHolder(device))
        throw PortError(place, "poort is in gebruik door een ander programma\n" + *program);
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
    default:
        if (struct stat status{};
            ::stat(QFile::encodeName(device).constData(), &status) == 0 && !S_ISCHR(status.st_mode))
            return "is geen seriële poort";
        // The system's own words are for whoever looks further.
        return "poort gaat niet open\n" + line.errorText();
    }
}

} // namespace

SerialPort::SerialPort(QString name, const LineSettings& settings) : m_name(std::move(name)), m_settings(settings) {}

SerialPort::~SerialPort()
{
    close();
    release();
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
    const QString place = m_name + " (" + device + ')';
    refuseWhenHeld(place, device);
    if (!port.open(device, format))
        throw PortError(place, openingFailure(port, device));
    m_device = ownPath(device);
    heldDevices()[m_device] = this;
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
    release();
}

void SerialPort::release()
{
    if (const auto held = heldDevices().find(m_device); held != heldDevices().end() && held->second == this)
        heldDevices().erase(held);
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

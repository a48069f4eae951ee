#include "platform/io/ports/serial_port.h"

#include "platform/io/ports/port_map.h"

#include <QFileInfo>
#include <QSerialPort>

#include <sys/ioctl.h>
#include <unistd.h>

namespace quendral {
namespace {

/// A line that takes nothing any more must not collect every retry.
constexpr qint64 mostUnsentBytes = 256 * 1024;

/// Why the port did not open, in the words that an installer can act on.
QString openingFailure(const QSerialPort& port, const QString& device)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError: return "poort bestaat niet";
    case QSerialPort::PermissionError:
        // Both a lock file and an exclusive open by another program come back as this error.
        if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0)
            return "poort is in gebruik door een ander programma";
        return "geen toegang tot de poort";
    default: return port.errorString();
    }
}

} // namespace

SerialPort::SerialPort(QString name, const LineSettings& settings)
    : m_name(std::move(name)), m_settings(settings), m_port(std::make_unique<QSerialPort>())
{
    QObject::connect(m_port.get(), &QSerialPort::readyRead, [this] { deliver(m_port->readAll()); });
    // Queued, so that the port is never closed from inside its own notifier or a caller's write().
    QObject::connect(
        m_port.get(), &QSerialPort::errorOccurred, m_port.get(), [this] { lose(); }, Qt::QueuedConnection);
}

SerialPort::~SerialPort()
{
    close();
}

void SerialPort::open()
{
    if (isOpen())
        return;
    const QString device = deviceOfPort(m_name);
    const bool pseudoTerminal = QFileInfo(device).canonicalFilePath().startsWith("/dev/pts/");
    m_port->setPortName(device);
    applySettings(pseudoTerminal);
    if (!m_port->open(QIODevice::ReadWrite))
        throw PortError(m_name + " (" + device + ')', openingFailure(*m_port, device));
    m_port->clear(QSerialPort::Input);
    if (!pseudoTerminal) {
        m_port->setDataTerminalReady(m_settings.dtr);
        if (m_settings.rts)
            m_port->setRequestToSend(*m_settings.rts);
    }
    m_port->clearError(); // An adapter without modem lines still carries data.
}

void SerialPort::applySettings(bool pseudoTerminal)
{
    constexpr std::array parities{QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity,
                                  QSerialPort::MarkParity, QSerialPort::SpaceParity};
    // A UART that is asked for two stop bits sends one and a half where that applies.
    constexpr std::array stopBits{QSerialPort::OneStop, QSerialPort::TwoStop, QSerialPort::TwoStop};

    // A pseudo-terminal refuses every character format but the plain one.
    const LineSettings format = pseudoTerminal ? LineSettings() : m_settings;
    m_port->setBaudRate(m_settings.baudRate);
    m_port->setDataBits(static_cast<QSerialPort::DataBits>(format.dataBits));
    m_port->setParity(parities.at(static_cast<size_t>(format.parity)));
    m_port->setStopBits(stopBits.at(static_cast<size_t>(format.stopBits)));
}

void SerialPort::close()
{
    if (!isOpen())
        return;
    // The system's close waits for unsent bytes.
    if (isSending())
        m_port->clear(QSerialPort::Output);
    m_port->close();
}

bool SerialPort::isOpen() const
{
    return m_port->isOpen();
}

void SerialPort::write(const QByteArray& bytes)
{
    if (!isOpen() || m_port->bytesToWrite() > mostUnsentBytes)
        return;
    m_port->write(bytes);
    m_port->flush();
}

bool SerialPort::isSending() const
{
    int inDriver = 0;
    return isOpen() && (m_port->bytesToWrite() > 0 || (ioctl(m_port->handle(), TIOCOUTQ, &inDriver) == 0 && inDriver));
}

void SerialPort::lose()
{
    if (!isOpen() || m_port->error() == QSerialPort::NoError)
        return;
    const PortError error(m_name, "verbinding verbroken");
    close();
    reportLost(error);
}

} // namespace quendral

// Qt's serial ports, in a library of their own: see serial_line.h.

#include "platform/io/ports/serial_line.h"

#include <QSerialPort>

#include <algorithm>
#include <array>
#include <cerrno>

#include <unistd.h>

namespace quendral {
namespace {

class QtSerialLine final : public SerialLine {
public:
    QtSerialLine()
    {
        QObject::connect(&m_port, &QSerialPort::readyRead, [this] {
            if (onReceived)
                onReceived(m_port.readAll());
        });
        QObject::connect(
            &m_port, &QSerialPort::errorOccurred, &m_port,
            [this] {
                if (onFailed)
                    onFailed();
            },
            Qt::QueuedConnection);
    }

    bool open(const QString& device, const LineSettings& format) override
    {
        constexpr std::array parities{QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity,
                                      QSerialPort::MarkParity, QSerialPort::SpaceParity};
        // A UART that is asked for two stop bits sends one and a half where that applies.
        constexpr std::array stopBits{QSerialPort::OneStop, QSerialPort::TwoStop, QSerialPort::TwoStop};
        m_port.setPortName(device);
        m_port.setBaudRate(format.baudRate);
        m_port.setDataBits(static_cast<QSerialPort::DataBits>(format.dataBits));
        m_port.setParity(parities.at(static_cast<size_t>(format.parity)));
        m_port.setStopBits(stopBits.at(static_cast<size_t>(format.stopBits)));
        return m_port.open(QIODevice::ReadWrite);
    }

    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    void clearInput() override { m_port.clear(QSerialPort::Input); }
    void clearOutput() override { m_port.clear(QSerialPort::Output); }

    void raiseModemLines(const LineSettings& settings) override
    {
        m_port.setDataTerminalReady(settings.dtr);
        if (settings.rts)
            m_port.setRequestToSend(*settings.rts);
    }

    void clearError() override { m_port.clearError(); }

    /// Qt's port sends from its buffer only after switching its write notifier on, and each switch wakes the event
    /// loop once more. A device's frames are short: what the system takes at once goes now, and only the rest waits in
    /// Qt's buffer, which sends it in order as the line takes it; asked to flush a line that is full, Qt would call it
    /// a write error and the port lost. A failure of the system is Qt's to find and report, as it always was.
    void write(const QByteArray& bytes) override
    {
        qsizetype sent = 0;
        if (m_port.bytesToWrite() == 0) {
            ssize_t written;
            do
                written = ::write(m_port.handle(), bytes.constData(), size_t(bytes.size()));
            while (written < 0 && errno == EINTR);
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                m_port.write(bytes);
                m_port.flush();
                return;
            }
            sent = std::max<qsizetype>(written, 0);
        }
        if (sent < bytes.size())
            m_port.write(bytes.constData() + sent, bytes.size() - sent);
    }

    qint64 bytesToWrite() const override { return m_port.bytesToWrite(); }
    int handle() const override { return m_port.handle(); }

    Failure failure() const override
    {
        switch (m_port.error()) {
        case QSerialPort::NoError: return Failure::None;
        case QSerialPort::DeviceNotFoundError: return Failure::DeviceNotFound;
        case QSerialPort::PermissionError: return Failure::Permission;
        default: return Failure::Other;
        }
    }

    QString errorText() const override { return m_port.errorString(); }

private:
    QSerialPort m_port;
};

} // namespace
} // namespace quendral

extern "C" quendral::SerialLine* quendral_makeSerialLine()
{
    return new quendral::QtSerialLine;
}

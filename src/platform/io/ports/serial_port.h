#pragma once

#include "platform/io/ports/byte_port.h"

namespace quendral {

class SerialLine;

/// A serial port by its name in ports.ini. Each open() looks the device up again, so a replugged adapter is found.
class SerialPort final : public BytePort {
public:
    SerialPort(QString name, const LineSettings& settings);
    ~SerialPort() override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    void write(const QByteArray& bytes) override;
    bool isSending() const override;

private:
    SerialLine& line();
    void lose();
    /// Takes it off the list of devices that the program holds.
    void release();

    QString m_name;
    LineSettings m_settings;
    /// The path of the device that it holds open.
    QString m_device;
    std::unique_ptr<SerialLine> m_line; ///< made at the first open()
};

} // namespace quendral

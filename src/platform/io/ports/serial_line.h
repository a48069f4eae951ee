#pragma once

#include "platform/io/ports/line_settings.h"

#include <QByteArray>

#include <functional>

// Qt's serial ports bring a library of the device manager along, which every start of the program would load, while
// only a lane or a printer on a serial port needs them. They are loaded with a library of our own when the first serial
// port opens; it uses nothing of ours but these declarations, so that a program that links the modules in whole does
// not load a second copy of one with it.

namespace quendral {

/// Qt's serial port, with what SerialPort asks of it.
class SerialLine {
public:
    enum class Failure { None, DeviceNotFound, Permission, Other };

    virtual ~SerialLine() = default;

    /// Opens the device for reading and writing, at the settings' speed and in their character format; false when it
    /// does not open, with failure() and errorText() saying why.
    virtual bool open(const QString& device, const LineSettings& format) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Drops what has come in and not been read.
    virtual void clearInput() = 0;
    /// Drops what has not been sent.
    virtual void clearOutput() = 0;
    /// The settings' DTR, and their RTS when they have one.
    virtual void raiseModemLines(const LineSettings& settings) = 0;
    virtual void clearError() = 0;
    /// Hands the system at once what it takes of the bytes; the rest follows in order as the line takes it.
    virtual void write(const QByteArray& bytes) = 0;
    virtual qint64 bytesToWrite() const = 0;
    virtual int handle() const = 0;
    virtual Failure failure() const = 0;
    virtual QString errorText() const = 0;

    /// What has arrived.
    std::function<void(const QByteArray&)> onReceived;
    /// A failure, queued: it never comes from inside the port's own notifier or a caller's write().
    std::function<void()> onFailed;
};

} // namespace quendral

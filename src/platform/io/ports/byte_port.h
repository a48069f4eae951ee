#pragma once

#include "platform/base/error.h"
#include "platform/io/ports/line_settings.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace quendral {

/// A port that is missing, busy or unplugged.
class PortError : public Error {
public:
    PortError(const QString& port, const QString& reason) : Error(port + ": " + reason) {}

    /// The device is open through another port of this program, held by `holder` (see BytePort::holder).
    static PortError heldBy(const QString& port, const QString& holder)
    {
        if (holder.isEmpty())
            return PortError(port, "poort is in gebruik in dit programma");
        return PortError(port, "poort is in gebruik door %1\n" + holder);
    }
};

/// One end of a line that carries bytes. Nothing waits, and the handlers never run inside a call to the port.
class BytePort {
public:
    BytePort() = default;
    BytePort(const BytePort&) = delete;
    BytePort& operator=(const BytePort&) = delete;
    virtual ~BytePort() = default;

    /// Raises PortError. Does nothing when the port is open.
    virtual void open() = 0;
    /// Drops what has not been sent.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    /// Does nothing when the port is closed.
    virtual void write(const QByteArray& bytes) = 0;
    /// Some written bytes have not left yet.
    virtual bool isSending() const { return false; }

    /// Gets the bytes as they arrive, in pieces of any size.
    std::function<void(const QByteArray&)> onReceive;
    /// The port broke while open, and is closed now.
    std::function<void(const PortError&)> onLost;
    /// Whoever opens the port, in the words that the user knows it by ("Badge [Ingang]"): another port of this program
    /// that finds the device taken names it.
    QString holder;

protected:
    /// Call the handlers, and report what these raise.
    void deliver(const QByteArray& bytes) const;
    void reportLost(const PortError& error) const;
};

/// Where ports come from: the machine's serial ports, or MemoryPorts in tests.
class PortFactory {
public:
    virtual ~PortFactory() = default;

    /// A port that is not open yet.
    virtual std::unique_ptr<BytePort> make(const QString& name, const LineSettings& settings) = 0;

    static PortFactory& current();
    /// Makes `ports` the current factory (null: the machine's) and returns the one it replaces.
    static PortFactory* install(PortFactory* ports);
};

/// Serial port `number` ("COM3") of the current factory, not open yet. Raises Error for unreadable settings.
std::unique_ptr<BytePort> makeComPort(int number, const QString& settings);

} // namespace quendral

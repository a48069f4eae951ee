/*
 * Hands out ports through a replaceable factory, with the machine's serial ports as the default,
 * and passes a port's events to its handlers under guard.
 */
#include "platform/io/ports/byte_port.h"

#include "platform/base/log.h"
#include "platform/io/ports/serial_port.h"

namespace quendral {
namespace {

class MachinePorts final : public PortFactory {
    std::unique_ptr<BytePort> make(const QString& name, const LineSettings& settings) override
    {
        return std::make_unique<SerialPort>(name, settings);
    }
};

// Not owned: whoever installs a factory must keep it alive until it is replaced.
PortFactory* installed = nullptr;

} // namespace

void BytePort::deliver(const QByteArray& bytes) const
{
    if (onReceive && !bytes.isEmpty())
        guarded([&] { onReceive(bytes); });
}

void BytePort::reportLost(const PortError& error) const
{
    // Logged first, so a loss leaves a trace even without a handler.
    logError(error.message());
    if (onLost)
        guarded([&] { onLost(error); });
}

PortFactory& PortFactory::current()
{
    static MachinePorts machine;
    return installed ? *installed : machine;
}

PortFactory* PortFactory::install(PortFactory* ports)
{
    // Installing the returned pointer again restores the earlier state, null included.
    return std::exchange(installed, ports);
}

std::unique_ptr<BytePort> makeComPort(int number, const QString& settings)
{
    return PortFactory::current().make("COM" + QString::number(number), LineSettings::parse(settings));
}

} // namespace quendral

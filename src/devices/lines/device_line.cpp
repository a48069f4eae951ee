/*
 * Keeps the serial port of a line and opens it again when needed, with some helpers that the lines
 * share. `open` makes the port and hooks up its callbacks; after that `write`, `recover` and
 * `giveBack` all go through `ensureOpen`, the one place where a closed port is opened. `m_told`
 * holds the failure last reported, so that a repeat stays silent and a success knows that there is
 * a message to take away.
 */
#include "devices/lines/device_line.h"

#include "devices/frames/modbus.h"
#include "devices/hubs/gse.h"
#include "devices/hubs/per_device.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace quendral {

bool dropMark(QByteArray& command, char mark)
{
    const bool marked = command.startsWith(mark);
    command.remove(0, marked ? 1 : 0);
    return marked;
}

void mirrorRegisters(int n, const modbus::Message& request, const modbus::Message& reply)
{
    // From address 0, the first value goes to the hub as `modbus::firstRegister` and to the
    // network as 1, since the address has moved on by then.
    int address = request.address();
    for (const int value : reply.registers()) {
        gse.setRegister(n, modbus::firstRegister + address++, value);
        guarded([&] { gse.network.writeregister(n, address, value); });
    }
}

DeviceLine::~DeviceLine()
{
    if (!m_told.isEmpty())
        showTrouble(m_troubleKey, {});
}

bool DeviceLine::open(int comPort, const QString& settings, const QString& holder)
{
    // The old port goes first, since the new one may have the same number.
    m_port.reset();
    m_comPort = comPort;
    // Two lines set on one port each say what they have to say of it.
    m_troubleKey = "COM" + QString::number(comPort) + ' ' + holder;
    try {
        m_port = makeComPort(comPort, settings);
    } catch (const Error& error) {
        tell(error);
        return false;
    }
    m_port->holder = holder;
    m_port->onReceive = [this](const QByteArray& bytes) { receive(bytes); };
    // Remembering the message lets the next `ensureOpen` that succeeds clear the trouble, and
    // keeps an equal failure from being told again.
    m_port->onLost = [this](const PortError& error) {
        showNotice(errorText(error));
        m_told = error.message();
        showTrouble(m_troubleKey, errorText(error));
    };
    return ensureOpen();
}

void DeviceLine::tell(const Error& failure)
{
    if (const QString text = failure.message(); std::exchange(m_told, text) != text) {
        reportFailure(failure);
        showTrouble(m_troubleKey, errorText(failure));
    }
}

void DeviceLine::recover()
{
    if (isSuspect())
        closePort();
    ensureOpen();
}

void DeviceLine::lend()
{
    m_lent = true;
    closePort();
}

void DeviceLine::giveBack()
{
    if (std::exchange(m_lent, false))
        ensureOpen();
}

bool DeviceLine::ensureOpen()
{
    if (m_lent)
        return false;
    if (!m_port || m_port->isOpen())
        return hasPort();
    try {
        m_port->open();
    } catch (const PortError& error) {
        tell(error);
        return false;
    }
    if (!std::exchange(m_told, {}).isEmpty())
        showTrouble(m_troubleKey, {});
    m_hasBeenOpen = true;
    // `opened` may write: the port is open by now, so `write` passes through `ensureOpen` without
    // coming back here.
    opened();
    return true;
}

void DeviceLine::closePort()
{
    if (m_port)
        m_port->close();
}

void DeviceLine::write(const QByteArray& bytes)
{
    if (ensureOpen())
        m_port->write(bytes);
}

QString shownFrame(const QByteArray& frame)
{
    return fromWindows1252(frame.left(200)).trimmed();
}

void traceBadRtu(const QByteArray& bytes)
{
    // The last two bytes are taken for the CRC, so of 8 bytes it is computed over the first 6.
    if (appl.debug && bytes.size() > 2)
        showNotice(RTU2Hex(bytes) + " - " + RTU2Hex(bytes.right(2)) + " - " + RTU2Hex(crc16(bytes.chopped(2))));
}

Milliseconds intervalSetting(int milliseconds)
{
    return Milliseconds(std::max(milliseconds, 10));
}

// After device 3 come 4 to 9 and then 1 to 3, as (3 + 0) % 9 + 1 = 4 and (3 + 6) % 9 + 1 = 1. When
// nobody takes the turn, the next round begins at 1.
void RoundRobin::offer(const std::function<bool(int)>& serve)
{
    for (int step = 0; step < lastDevice; ++step) {
        if (const int device = (m_lastServed + step) % lastDevice + 1; serve(device)) {
            m_lastServed = device;
            return;
        }
    }
    m_lastServed = 0;
}

} // namespace quendral

/*
 * Plays a Modbus RTU slave on two arrays, one of registers and one of coils. The host's bytes
 * enter through receive, which cuts out whole requests by length and checksum and sends what
 * answer returns. press, type and typeNumber change the same arrays from the driver's side, so the
 * host finds the input when it next reads. A few writes do more than store a value: those to the
 * reset coil and to the command register, whose places come from m_map.
 */
#include "sim/devices/touch_panel.h"

#include "devices/frames/modbus.h"
#include "platform/base/text.h"

namespace quendral::sim {
namespace {

using modbus::bigEndian;
using modbus::fromBigEndian;
using modbus::Function;

// A register holds two characters, so a text field has room for 20.
constexpr int textRegisters = 10;
// What the command register understands.
constexpr int showScreen = 2;
constexpr int switchLanguage = 7;

// Turns a register number of the map into an index of m_registers, which is also the address used
// in a request.
int offsetOf(int number)
{
    return number - modbus::firstRegister;
}

} // namespace

Touchscreen TouchPanel::standardMap()
{
    // The fields from 40011 on start ten registers apart, as many as type fills; set closer
    // together, a text would run into the next field.
    Touchscreen map;
    map.ts_type = 3;
    map.ts_aanduider = 1;
    map.ts_adstat1 = 40001;
    map.ts_adstat2 = 40002;
    map.ts_adnrplaat = 40011;
    map.ts_adprod = 40021;
    map.ts_adtrsp = 40031;
    map.ts_adweegnr = 40041;
    map.ts_adkltnr = 40051;
    map.ts_adkltnaam = 40061;
    map.ts_adbstnr = 40071;
    map.ts_adbstnaam = 40081;
    map.ts_admeld1 = 40091;
    map.ts_admeld2 = 40101;
    map.ts_admeld3 = 40111;
    map.ts_clstartman = 1;
    map.ts_clcancel = 2;
    map.ts_clkeuzewg1 = 3;
    map.ts_clkeuzewg2 = 4;
    map.ts_clweegnr = 5;
    map.ts_clnrplaat = 6;
    map.ts_clprod = 7;
    map.ts_cltrsp = 8;
    map.ts_clkltlst = 9;
    map.ts_clklt = 10;
    map.ts_clbstlst = 11;
    map.ts_clbst = 12;
    map.ts_clmelding = 13;
    map.ts_clreset = 16;
    map.ts_scweegkz = 1;
    map.ts_scweegnr = 2;
    map.ts_scnrplaat = 3;
    map.ts_scprodip = 4;
    map.ts_sctrsp = 5;
    map.ts_scklt = 6;
    map.ts_scbst = 7;
    map.ts_scmeld = 8;
    return map;
}

TouchPanel::TouchPanel(BytePort& port, int address) : Device(port), m_slave(quint8(address)) {}

void TouchPanel::press(int coil)
{
    // A coil outside 1 to 16 makes at() throw instead of writing past the array.
    m_coils.at(coil - 1) = true;
}

void TouchPanel::type(int first, const QString& text)
{
    // Padding to the full 20 characters wipes the rest of a longer text typed before; anything
    // beyond 20 is cut off. "AB" puts 0x4142 in the first register.
    const QByteArray bytes = toWindows1252(padRight(text, 2 * textRegisters)).left(2 * textRegisters);
    for (int i = 0; i < textRegisters; ++i)
        m_registers.at(offsetOf(first) + i) = quint16(quint8(bytes[2 * i]) << 8 | quint8(bytes[2 * i + 1]));
}

void TouchPanel::typeNumber(int first, quint32 value, int width)
{
    // The high word comes first: 70000 is stored as 1 and 4464, since 65536 + 4464 = 70000. With a
    // width of 1 just the low 16 bits are kept.
    if (width == 2) {
        m_registers.at(offsetOf(first)) = quint16(value >> 16);
        m_registers.at(offsetOf(first) + 1) = quint16(value & 0xFFFF);
    } else
        m_registers.at(offsetOf(first)) = quint16(value);
}

QString TouchPanel::text(int first) const
{
    QByteArray bytes;
    for (int i = 0; i < textRegisters; ++i)
        bytes += bigEndian(m_registers.at(offsetOf(first) + i), 2);
    // A register that was never written holds zeros.
    return fromWindows1252(bytes.replace('\0', ' ')).trimmed();
}

quint32 TouchPanel::number(int first, int width) const
{
    const quint32 high = m_registers.at(offsetOf(first));
    return width == 2 ? high << 16 | m_registers.at(offsetOf(first) + 1) : high;
}

void TouchPanel::clear()
{
    // The language stays as it was chosen. m_pending is left alone too, because receive is still
    // working through it when this runs.
    m_registers.fill(0);
    m_coils.fill(false);
    m_screen = 0;
    ++resets;
}

void TouchPanel::receive(const QByteArray& bytes)
{
    m_pending += bytes;
    // A request is eight bytes, or nine and its data for a write of registers.
    while (m_pending.size() >= 8) {
        // The seventh byte of a register write counts its data: two registers make 4 bytes of data
        // and a request of 9 + 4 = 13.
        const int size = quint8(m_pending[1]) == quint8(Function::WriteRegisters) && m_pending.size() >= 7
                             ? 9 + quint8(m_pending[6])
                             : 8;
        if (m_pending.size() < size)
            return;
        const QByteArray frame = m_pending.left(size);
        // After a bad checksum one byte is dropped and the search starts again at the next, so
        // that noise on the line does not cost the good request behind it.
        if (!RTUOk(frame)) {
            m_pending.remove(0, 1);
            continue;
        }
        m_pending.remove(0, size);
        if (const QByteArray reply = answer(frame.chopped(2)); !reply.isEmpty())
            send(reply + crc16(reply));
    }
}

QByteArray TouchPanel::answer(const QByteArray& request)
{
    // Silence, not an error reply: on a shared line the slave that was addressed has to answer.
    if (quint8(request[0]) != m_slave)
        return {};
    const auto function = Function(quint8(request[1]));
    const int address = int(fromBigEndian(request.mid(2, 2)));
    const int count = int(fromBigEndian(request.mid(4, 2)));
    const QByteArray head = request.left(2);
    switch (function) {
    case Function::ReadCoils: {
        // All 16 coils are returned whatever range was asked. Coil 1 is bit 0 of the first byte;
        // coil 10 has index 9 and so is bit 1 of the second.
        QByteArray data(2, '\0');
        for (int coil = 0; coil < coils; ++coil) {
            if (m_coils.at(coil))
                data[coil / 8] = char(quint8(data[coil / 8]) | 1 << coil % 8);
        }
        return head + char(data.size()) + data;
    }
    case Function::ReadRegisters: {
        // A range that runs past the last register is cut short: four registers from address 254
        // return two.
        QByteArray data;
        for (int i = 0; i < count && address + i < registers; ++i)
            data += bigEndian(m_registers.at(address + i), 2);
        return head + char(data.size()) + data;
    }
    // For this function `count` holds the new state of the coil, where anything but zero means on.
    // Switching on the reset coil clears the panel and is not latched. The request itself is the
    // reply, as Modbus has it.
    case Function::WriteCoil:
        if (address + 1 == m_map.ts_clreset && count != 0)
            clear();
        else if (address < coils)
            m_coils.at(address) = count != 0;
        return request;
    case Function::WriteRegisters: {
        // The values start at byte 7, behind the byte count.
        for (int i = 0; i < count && address + i < registers; ++i)
            m_registers.at(address + i) = quint16(fromBigEndian(request.mid(7 + 2 * i, 2)));
        // A command runs when a write starts at its register, and its parameter is read after the
        // whole write is stored. So 2 and 5 written together from 40001 show screen 5, while
        // writing the parameter alone shows nothing new.
        if (address == offsetOf(m_map.ts_adstat1)) {
            const int parameter = m_registers.at(offsetOf(m_map.ts_adstat2));
            if (m_registers.at(address) == showScreen)
                m_screen = parameter;
            else if (m_registers.at(address) == switchLanguage)
                m_language = parameter;
        }
        return request.left(6);
    }
    default: return {};
    }
}

} // namespace quendral::sim

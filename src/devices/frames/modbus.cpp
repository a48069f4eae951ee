/*
 * Converts Modbus messages to and from their two forms on the line: ASCII, as hex digits with an
 * LRC, and RTU, as bare bytes with a CRC. Both share Message, whose data is what lies between the
 * function and the check bytes. Message::answers() matches a reply to its request. RtuReplyReader
 * cuts replies out of a stream that has no start or end characters, going by the length that a
 * reply implies and its CRC.
 */
#include "devices/frames/modbus.h"

#include <numeric>

namespace quendral {

QByteArray crc16(QByteArrayView bytes)
{
    constexpr quint16 polynomial = 0xA001;
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? crc >> 1 ^ polynomial : crc >> 1;
    }
    // The CRC travels low byte first, unlike the numbers in the data.
    return modbus::bigEndian(crc, 1) + modbus::bigEndian(crc >> 8, 1);
}

bool RTUOk(QByteArrayView frame)
{
    return frame.size() > 2 && crc16(frame.chopped(2)) == frame.last(2);
}

QString RTU2Hex(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QString() : QString::fromLatin1(bytes.toHex(' ').toUpper() + ' ');
}

QString chrToVal(QByteArrayView bytes)
{
    return QString::number(modbus::fromBigEndian(bytes));
}

} // namespace quendral

namespace quendral::modbus {
namespace {

constexpr quint8 exceptionBit = 0x80;
/// Slave, function, byte count, 255 bytes and the CRC.
constexpr qsizetype longestRtuFrame = 260;

char lrc(const QByteArray& bytes)
{
    // Bytes and LRC together add up to 0 modulo 256: for 01 03 the LRC is FC. fromAscii() relies
    // on this when it runs lrc() over the check byte as well.
    return static_cast<char>(-std::accumulate(bytes.begin(), bytes.end(), 0));
}

QByteArray bytesOf(const Message& message)
{
    return bigEndian(message.slave, 1) + bigEndian(static_cast<quint8>(message.function), 1) + message.data;
}

std::optional<Message> messageOf(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return {};
    return Message{static_cast<quint8>(bytes[0]), static_cast<Function>(bytes[1]), bytes.mid(2)};
}

/// The length of the RTU reply that begins here; 0 when none can.
qsizetype replyLength(QByteArrayView start)
{
    if (start.size() < 3)
        return 0;
    if (start[1] & exceptionBit)
        return 5;
    // A read reply has five bytes around its data, so two registers make 9; a write reply is 8
    // long.
    switch (static_cast<Function>(start[1])) {
    case Function::ReadCoils:
    case Function::ReadRegisters: return 5 + static_cast<quint8>(start[2]);
    case Function::WriteCoil:
    case Function::WriteCoils:
    case Function::WriteRegisters: return 8;
    }
    return 0;
}

} // namespace

QByteArray bigEndian(qint64 number, int width)
{
    QByteArray bytes;
    for (int byte = width - 1; byte >= 0; --byte)
        bytes += static_cast<char>(number >> 8 * byte);
    return bytes;
}

quint64 fromBigEndian(QByteArrayView bytes)
{
    quint64 number = 0;
    for (const char byte : bytes)
        number = number << 8 | static_cast<quint8>(byte);
    return number;
}

Message Message::read(quint8 slave, Function function, int address, int quantity)
{
    return {slave, function, bigEndian(address, 2) + bigEndian(quantity, 2)};
}

Message Message::write(quint8 slave, Function function, int address, int quantity, const QByteArray& values)
{
    Message message = read(slave, function, address, quantity);
    message.data += bigEndian(values.size(), 1) + values;
    return message;
}

std::optional<Message> Message::fromAscii(const QByteArray& frame)
{
    if (!frame.startsWith(':'))
        return {};
    // Leaves out the colon and, where they are present, the closing CR and LF.
    const QByteArray digits = frame.mid(1, frame.size() - (frame.endsWith("\r\n") ? 3 : 1));
    const QByteArray bytes = QByteArray::fromHex(digits);
    // fromHex() skips characters that are no hex digits, so the bytes are turned back into hex and
    // compared; a damaged digit shows up as a difference.
    if (bytes.isEmpty() || bytes.toHex() != digits.toLower() || lrc(bytes) != 0)
        return {};
    return messageOf(bytes.chopped(1));
}

std::optional<Message> Message::fromRtu(const QByteArray& frame)
{
    return RTUOk(frame) ? messageOf(frame.chopped(2)) : std::nullopt;
}

QByteArray Message::toAscii() const
{
    const QByteArray bytes = bytesOf(*this);
    // Slave 1, function 3, address 0 and quantity 2 give ":010300000002FA" and CR LF.
    return ':' + (bytes + lrc(bytes)).toHex().toUpper() + "\r\n";
}

QByteArray Message::toRtu() const
{
    const QByteArray bytes = bytesOf(*this);
    return bytes + crc16(bytes);
}

int Message::address() const
{
    return static_cast<int>(fromBigEndian(data.left(2)));
}

int Message::quantity() const
{
    return static_cast<int>(fromBigEndian(data.mid(2, 2)));
}

std::vector<int> Message::registers() const
{
    // A write request has address, quantity and byte count before its values, a read reply the
    // byte count alone: 04 00 01 00 02 gives 1 and 2.
    const QByteArray values = data.mid(function == Function::WriteRegisters ? 5 : 1);
    std::vector<int> registers;
    for (qsizetype at = 0; at + 1 < values.size(); at += 2)
        registers.push_back(static_cast<int>(fromBigEndian(values.mid(at, 2))));
    return registers;
}

bool Message::isException() const
{
    return static_cast<quint8>(function) & exceptionBit;
}

bool Message::answers(const Message& request, bool anySize) const
{
    // The exception bit is masked off, so that a refusal counts as an answer to its request too.
    if (slave != request.slave ||
        static_cast<Function>(static_cast<quint8>(function) & ~exceptionBit) != request.function)
        return false;
    if (isException())
        return data.size() == 1;
    if (function != Function::ReadCoils && function != Function::ReadRegisters)
        return data.size() == 4 && address() == request.address();

    const qsizetype size = data.size() - 1;
    // Empty data give a size of -1 and stop here, before data[0] is read.
    if (size < 1 || static_cast<quint8>(data[0]) != size)
        return false;
    // Coils are not measured against the quantity. Two registers must bring 4 bytes, unless
    // `anySize` is set.
    return function == Function::ReadCoils || anySize || size == 2 * request.quantity();
}

std::vector<QByteArray> RtuReplyReader::feed(const QByteArray& bytes)
{
    m_pending += bytes;
    std::vector<QByteArray> frames;
    qsizetype taken = 0;
    for (qsizetype at = 0; at < m_pending.size();) {
        const QByteArrayView rest = QByteArrayView(m_pending).sliced(at);
        // A length of 0 fails in RTUOk(), and one beyond the bytes at hand is caught before
        // first() is called with it.
        if (const qsizetype length = replyLength(rest); length <= rest.size() && RTUOk(rest.first(length))) {
            frames.push_back(rest.first(length).toByteArray());
            taken = at += length;
        } else {
            // No complete reply begins here, so the next byte is tried; noise before a reply is
            // passed over this way.
            ++at;
        }
    }
    // What follows the last reply waits for the next call, cut to the length of the longest frame
    // so that noise cannot pile up.
    m_pending = m_pending.mid(taken).right(longestRtuFrame);
    return frames;
}

} // namespace quendral::modbus

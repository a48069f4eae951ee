#include "devices/frames/tcp_frames.h"

#include "devices/frames/control_characters.h"
#include "devices/frames/modbus.h"

#include <utility>

namespace quendral::tcpframes {

using modbus::Function;
using modbus::Message;

namespace {

constexpr QByteArrayView frameEnd{"\r\x03"};
/// Modbus's code for an address that the slave does not have.
constexpr char illegalAddress = 0x02;

QByteArray hex(qint64 number, int digits)
{
    return QByteArray::number(number & ((qint64(1) << (4 * digits)) - 1), 16).toUpper().rightJustified(digits, '0');
}

std::optional<int> number(const QByteArray& digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    return ok && !digits.isEmpty() ? std::optional(value) : std::nullopt;
}

bool isHex(const QByteArray& digits)
{
    return std::ranges::all_of(digits, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

/// Modbus packs coils from the first byte on; the indicator keeps them in 16-bit words with the bytes the other way
/// round. The same exchange serves both directions.
QByteArray exchangeBytes(QByteArray digits)
{
    char* word = digits.data();
    for (qsizetype at = 0; at + 4 <= digits.size(); at += 4) {
        std::swap(word[at], word[at + 2]);
        std::swap(word[at + 1], word[at + 3]);
    }
    return digits;
}

QByteArray coilWrite(const Message& command)
{
    QByteArray values = command.data.mid(5).toHex().toUpper();
    if (values.size() % 4 != 0)
        values += "00";
    return "WB" + hex(command.address() + 1, 4) + hex(command.quantity(), 4) + exchangeBytes(values);
}

QByteArray coilRead(const Message& command, int mostCoilWords)
{
    const int most = std::clamp(mostCoilWords, 1, 255);
    const QByteArray count = command.quantity() > most ? "00" + hex(most, 2) : hex(command.quantity(), 4);
    return "RB" + hex(command.address() + 1, 4) + count;
}

Reply refusal(int slave, Function function)
{
    const auto refused = static_cast<Function>(static_cast<quint8>(function) | 0x80);
    return {Reply::Kind::Refused,
            Message{static_cast<quint8>(slave), refused, QByteArray(1, illegalAddress)}.toAscii()};
}

Reply answer(const Message& message)
{
    return {Reply::Kind::Answer, message.toAscii()};
}

Function functionOf(const QByteArray& type)
{
    if (type == "RR")
        return Function::ReadRegisters;
    if (type == "WR")
        return Function::WriteRegisters;
    if (type == "WB")
        return Function::WriteCoils;
    return Function::ReadCoils;
}

/// The register values of an RR reply, or the coil words of an RB reply.
std::optional<QByteArray> words(const QByteArray& data)
{
    if (data.isEmpty() || data.size() % 4 != 0 || !isHex(data))
        return {};
    return data;
}

} // namespace

QByteArray fromModbus(const QByteArray& command, int mostCoilWords)
{
    QByteArray frame;
    if (command.startsWith('$')) {
        const QByteArray text = command.mid(1);
        if (text.size() > 0xFFFF)
            return {};
        frame = "PR" + hex(text.size(), 4) + text;
    } else if (const auto message = Message::fromAscii(command)) {
        const QByteArray address = hex(message->address() + 1, 4);
        switch (message->function) {
        case Function::ReadRegisters: frame = "RR" + address + hex(message->quantity(), 4); break;
        case Function::WriteRegisters:
            // The values go along, so that prompts and zeroed inputs reach the indicator.
            frame = "WR" + address + hex(message->quantity(), 4) + message->data.mid(5).toHex().toUpper();
            break;
        case Function::WriteCoils: frame = coilWrite(*message); break;
        case Function::ReadCoils: frame = coilRead(*message, mostCoilWords); break;
        default: return {};
        }
    }
    return frame.isEmpty() ? frame : frame + frameEnd.toByteArray();
}

Reply toModbus(const QByteArray& received, const QByteArray& request, int slave)
{
    QByteArray reply = received.trimmed();
    if (reply.endsWith(frameEnd.toByteArray()))
        reply.chop(2);
    const QByteArray type = reply.left(2);
    if (reply.size() < 6 || type != request.left(2))
        return {};
    if (type == "PR")
        return {reply.mid(6).startsWith('N') ? Reply::Kind::TicketTooLong : Reply::Kind::TicketTaken, {}};

    const auto address = number(reply.mid(2, 4));
    const auto count = number(reply.mid(6, 4));
    if (reply.size() < 11 || !address || !count || address != number(request.mid(2, 4)) ||
        count != number(request.mid(6, 4)) || *address == 0)
        return {};
    const QByteArray data = reply.mid(10);
    const Function function = functionOf(type);
    const auto from = static_cast<quint8>(slave);

    if (type == "WR" || type == "WB") {
        if (data.front() != 'A')
            return refusal(slave, function);
        return answer(Message::read(from, function, *address - 1, *count));
    }
    if (type != "RR" && type != "RB")
        return {};
    if (data.front() == 'N')
        return refusal(slave, function);
    const auto values = words(data);
    if (!values)
        return {};
    if (type == "RR") {
        if (values->size() != 4 * *count || *count > 127)
            return {};
        return answer({from, function, modbus::bigEndian(2 * *count, 1) + QByteArray::fromHex(*values)});
    }
    // The hub reads as many bytes as the low byte of the count says.
    const int bytes = *count & 0xFF;
    const QByteArray coils = QByteArray::fromHex(exchangeBytes(*values));
    if (bytes == 0 || coils.size() < bytes)
        return {};
    return answer({from, function, modbus::bigEndian(bytes, 1) + coils.left(bytes)});
}

std::vector<QByteArray> ReplyReader::feed(const QByteArray& bytes)
{
    // Indicators pad their pieces with blanks; the CR of the end may come alone.
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && bytes[from] == ' ')
        ++from;
    while (to > from && bytes[to - 1] == ' ')
        --to;
    m_pending += bytes.mid(from, to - from);
    std::vector<QByteArray> frames;
    for (qsizetype end = m_pending.indexOf(frameEnd); end >= 0; end = m_pending.indexOf(frameEnd)) {
        if (QByteArray frame = m_pending.left(end).trimmed(); !frame.isEmpty())
            frames.push_back(frame);
        m_pending.remove(0, end + frameEnd.size());
    }
    if (m_pending.size() > longest)
        m_pending.clear();
    return frames;
}

} // namespace quendral::tcpframes

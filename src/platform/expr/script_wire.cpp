/*
 * Turns values and messages into bytes for the stream between the program and its script worker,
 * and back. A sender writes the fields to a Message and sends what framed() gives. A receiver
 * appends what it reads to a buffer, takes whole messages from that with takeMessage, and calls
 * kindOf before it reads the fields. Nothing in the stream names a field, so both sides must keep
 * to the same order.
 */
#include "platform/expr/script_wire.h"

#include <QtEndian>

namespace quendral::wire {

QDataStream& operator<<(QDataStream& out, const Value& value)
{
    out << static_cast<quint8>(value.type());
    switch (value.type()) {
    case ValueType::Null: break;
    case ValueType::Logical: out << value.logical(); break;
    case ValueType::Text: out << value.text(); break;
    case ValueType::Bytes: out << value.bytes(); break;
    case ValueType::Date: out << value.date().toIso(); break;
    case ValueType::DateTime: out << value.dateTime().toIso(); break;
    case ValueType::Number: out << value.toString(); break;
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, Value& value)
{
    quint8 type = 0;
    in >> type;
    switch (static_cast<ValueType>(type)) {
    case ValueType::Null: value = {}; break;
    case ValueType::Logical: {
        bool logical = false;
        in >> logical;
        value = logical;
        break;
    }
    case ValueType::Text: {
        QString text;
        in >> text;
        value = text;
        break;
    }
    case ValueType::Bytes: {
        QByteArray bytes;
        in >> bytes;
        value = bytes;
        break;
    }
    case ValueType::Date:
    case ValueType::DateTime:
    case ValueType::Number: {
        QString text;
        in >> text;
        const auto kind = static_cast<ValueType>(type);
        // A number that does not parse arrives as null.
        value = kind == ValueType::Date       ? Value(Date::fromIso(text))
                : kind == ValueType::DateTime ? Value(DateTime::fromIso(text))
                                              : Value::parse(kind, text).value_or(Value());
        break;
    }
    }
    return in;
}

Message::Message(Kind kind)
{
    out << static_cast<quint8>(kind);
}

QByteArray Message::framed() const
{
    // The length does not count its own four bytes: a message of 5 bytes becomes 00 00 00 05 and
    // then the 5.
    QByteArray whole(4, '\0');
    qToBigEndian(static_cast<quint32>(bytes.size()), whole.data());
    return whole + bytes;
}

std::optional<QByteArray> takeMessage(QByteArray& buffer)
{
    if (buffer.size() < 4)
        return {};
    const auto length = qFromBigEndian<quint32>(buffer.constData());
    // With 7 bytes in the buffer and a length of 5, only 3 have come. Nothing is removed then, so
    // the caller can append more and try again.
    if (buffer.size() - 4 < static_cast<qsizetype>(length))
        return {};
    QByteArray message = buffer.mid(4, length);
    buffer.remove(0, 4 + length);
    return message;
}

Kind kindOf(QDataStream& in)
{
    quint8 kind = 0;
    in >> kind;
    return static_cast<Kind>(kind);
}

} // namespace quendral::wire

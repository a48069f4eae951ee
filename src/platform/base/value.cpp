/*
 * Converts, compares and prints values whose type is known only at run time. The variant's index
 * is the ValueType, so the variant's alternatives, the enum and the names in typeName() must keep
 * one order. The typed getters all end in as(), which settles what null and a wrong type do;
 * toString() and the comparison go through those getters after looking at the type.
 */
#include "platform/base/value.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

template <typename T>
std::optional<Value> valueOf(const std::optional<T>& parsed)
{
    return parsed ? std::optional<Value>(*parsed) : std::nullopt;
}

// Blank text is false, as in an empty setting. An unknown word gives nothing, so that a caller can
// tell "ja" (true) and "nee" (false) from "misschien".
std::optional<bool> parseLogical(const QString& text)
{
    static const QStringList yes{".T.", "T", "TRUE", "1", "J", "JA", "Y", "YES"};
    static const QStringList no{".F.", "F", "FALSE", "0", "N", "NEE", "NO", ""};
    const QString word = text.trimmed().toUpper();
    return yes.contains(word) || no.contains(word) ? std::optional(yes.contains(word)) : std::nullopt;
}

QString wrongType(ValueType wanted)
{
    return QString("Verkeerd type, %1 verwacht").arg(typeName(wanted));
}

} // namespace

Value Value::blank(ValueType type)
{
    switch (type) {
    case ValueType::Null: break;
    case ValueType::Logical: return false;
    case ValueType::Number: return 0;
    case ValueType::Text: return QString();
    case ValueType::Date: return Date();
    case ValueType::DateTime: return DateTime();
    case ValueType::Bytes: return QByteArray();
    }
    return {};
}

// Null has no text form: asking for that type gives nothing, though toString() writes a null as
// empty text.
std::optional<Value> Value::parse(ValueType type, const QString& text)
{
    switch (type) {
    case ValueType::Null: break;
    case ValueType::Logical: return valueOf(parseLogical(text));
    // Blank text counts as zero here, not as a failure.
    case ValueType::Number: return text.trimmed().isEmpty() ? Value(0) : valueOf(Decimal::parse(text));
    case ValueType::Text: return Value(text);
    case ValueType::Date:
        // The ISO reading counts only for text with a hyphen; other text, such as "26/12/2026",
        // goes to the ordinary parser.
        if (const Date iso = Date::fromIso(text); !iso.isEmpty() && text.contains(u'-'))
            return Value(iso);
        return valueOf(Date::parse(text));
    case ValueType::DateTime:
        if (const DateTime iso = DateTime::fromIso(text); !iso.isEmpty() && text.contains(u'-'))
            return Value(iso);
        return valueOf(DateTime::parse(text));
    case ValueType::Bytes:
        // Strict decoding: one character outside Base64 makes the whole text no value, where the
        // default would skip it.
        if (const auto decoded =
                QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors))
            return Value(*decoded);
    }
    return std::nullopt;
}

bool Value::isEmpty() const
{
    // Texts need their own test, as "  " is empty but differs from the blank text. For other types
    // empty means equal to the blank, so false and 0 are empty too.
    if (const auto* text = std::get_if<QString>(&m_data))
        return isBlank(*text);
    return *this == blank(type());
}

// The held type is tried first, then null gives a default T. Numbers are not turned into text here
// or the other way round; that raises TypeError.
template <typename T>
T Value::as(ValueType wanted) const
{
    if (const T* held = std::get_if<T>(&m_data))
        return *held;
    if (isNull())
        return T();
    throw TypeError(wrongType(wanted));
}

bool Value::logical() const
{
    return as<bool>(ValueType::Logical);
}

Decimal Value::number() const
{
    return as<Decimal>(ValueType::Number);
}

QString Value::text() const
{
    return as<QString>(ValueType::Text);
}

// Calls dateTime() only for a date-time, and dateTime() calls back only for a date, so the two
// can't call each other endlessly.
Date Value::date() const
{
    return type() == ValueType::DateTime ? dateTime().date() : as<Date>(ValueType::Date);
}

DateTime Value::dateTime() const
{
    return type() == ValueType::Date ? DateTime(date()) : as<DateTime>(ValueType::DateTime);
}

QByteArray Value::bytes() const
{
    return as<QByteArray>(ValueType::Bytes);
}

QString Value::toString() const
{
    switch (type()) {
    case ValueType::Null: break;
    case ValueType::Logical: return logical() ? ".T." : ".F.";
    case ValueType::Number: return number().toString();
    case ValueType::Text: return text();
    case ValueType::Date: return date().toString();
    case ValueType::DateTime: return dateTime().toString();
    case ValueType::Bytes: return QString::fromLatin1(bytes().toBase64());
    }
    return {};
}

std::strong_ordering operator<=>(const Value& a, const Value& b)
{
    // The type decides first, in the order of the enum: the number 5 sorts before the text "1".
    // Below this line both sides hold the same type, so no getter raises.
    if (a.type() != b.type())
        return a.type() <=> b.type();
    switch (a.type()) {
    case ValueType::Null: break;
    case ValueType::Logical: return a.logical() <=> b.logical();
    case ValueType::Number: return a.number() <=> b.number();
    case ValueType::Text: return compareBytewise(std::get<QString>(a.m_data), std::get<QString>(b.m_data));
    case ValueType::Date: return a.date() <=> b.date();
    case ValueType::DateTime: return a.dateTime() <=> b.dateTime();
    // compare() gives an int whose sign counts; comparing it with 0 makes it an ordering.
    case ValueType::Bytes: return a.bytes().compare(b.bytes()) <=> 0;
    }
    return std::strong_ordering::equal;
}

QString typeName(ValueType type)
{
    // Indexed by the enum's number: a new type needs its name at the same place.
    static const char* const names[] = {"leeg", "logisch", "getal", "tekst", "datum", "tijdstip", "binair"};
    return names[static_cast<int>(type)];
}

} // namespace quendral

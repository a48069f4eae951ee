#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace quendral {

enum class ValueType { Null, Logical, Number, Text, Date, DateTime, Bytes };

/// What a field, a setting or an expression holds when its type is known only at run time.
class Value {
public:
    Value() = default;
    template <std::same_as<bool> Logical>
    Value(Logical logical) : m_data(logical)
    {
    }
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Value(Integer number) : m_data(Decimal(number))
    {
    }
    Value(Decimal number) : m_data(number) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}
    Value(Date date) : m_data(date) {}
    Value(DateTime moment) : m_data(moment) {}
    Value(QByteArray bytes) : m_data(std::move(bytes)) {}

    /// False, zero, or the empty text, date or bytes.
    static Value blank(ValueType type);
    /// Reads what toString() writes, and ISO dates; nothing when the text is no value of that type.
    static std::optional<Value> parse(ValueType type, const QString& text);

    ValueType type() const { return static_cast<ValueType>(m_data.index()); }
    bool isNull() const { return type() == ValueType::Null; }
    /// Null or blank; a text of only white space is empty too.
    bool isEmpty() const;

    /// These raise TypeError for another type, but null reads as blank, and dates and date-times read as each other.
    bool logical() const;
    Decimal number() const;
    int integer() const { return number().toInt(); }
    QString text() const;
    Date date() const;
    DateTime dateTime() const;
    QByteArray bytes() const;

    /// Any value as plain text: "12.5", "26/12/2026", ".T.".
    QString toString() const;

    /// Values of different types differ, and sort by type; texts sort as their UTF-8 bytes do.
    friend bool operator==(const Value& a, const Value& b) { return a.m_data == b.m_data; }
    friend std::strong_ordering operator<=>(const Value& a, const Value& b);

private:
    template <typename T>
    T as(ValueType wanted) const;

    std::variant<std::monostate, bool, Decimal, QString, Date, DateTime, QByteArray> m_data;
};

/// The type's name in messages.
QString typeName(ValueType type);

} // namespace quendral

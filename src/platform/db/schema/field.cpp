#include "platform/db/schema/field.h"

#include "platform/base/text.h"
#include "platform/db/errors.h"

namespace quendral {
namespace {

/// SQLite keeps a whole number in 64 bits and any other as a double; so many digits survive that.
constexpr int mostWholeDigits = 18;
constexpr int mostDigitsWithDecimals = 15;

QString cut(QString text, int width)
{
    if (width > 0 && text.size() > width)
        text.truncate(text[width].isLowSurrogate() ? width - 1 : width);
    return trimRight(std::move(text));
}

} // namespace

ValueType Field::valueType() const
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return ValueType::Text;
    case FieldType::Integer:
    case FieldType::Decimal: return ValueType::Number;
    case FieldType::Logical: return ValueType::Logical;
    case FieldType::Date: return ValueType::Date;
    case FieldType::DateTime: return ValueType::DateTime;
    case FieldType::Blob: return ValueType::Bytes;
    }
    return ValueType::Null;
}

Value Field::convert(const Value& value) const
{
    const ValueType from = value.type();
    const ValueType to = valueType();
    if (from == to)
        return value;
    if (from == ValueType::Null)
        return blank();
    if (to == ValueType::Text)
        return value.toString();
    if (from == ValueType::DateTime && to == ValueType::Date)
        return value.date();
    if (from == ValueType::Date && to == ValueType::DateTime)
        return value.dateTime();
    if (from == ValueType::Text) {
        if (const auto parsed = Value::parse(to, value.text()))
            return *parsed;
    }
    throw TypeError(QString("De waarde past niet bij het type van het veld\n%1: %2").arg(name, value.toString()));
}

Value Field::fit(const Value& value) const
{
    const Value converted = convert(value);
    if (type == FieldType::Text)
        return cut(converted.text(), width);
    if (valueType() != ValueType::Number)
        return converted;
    // 0 fits every field; most amounts of a wide row are 0.
    if (!converted.number().isZero() && !holds(converted.number()))
        throw OverflowError(QString("Het getal is te groot voor het veld\n%2: %1")
                                .arg(converted.toString(), caption.isEmpty() ? name : caption));
    return converted.number().rounded(decimals);
}

Decimal Field::largest() const
{
    const int most = decimals > 0 ? mostDigitsWithDecimals - decimals : mostWholeDigits;
    const int room = width > 0 ? std::min(width - (decimals > 0 ? decimals + 1 : 0), most) : most;
    return Decimal::fromScaled(1, -room) - Decimal::fromScaled(1, decimals);
}

bool Field::holds(Decimal number) const
{
    const auto limit = [](int digits) { return Decimal::fromScaled(1, -digits); };
    const int most = decimals > 0 ? mostDigitsWithDecimals - decimals : mostWholeDigits;
    if (number.abs() >= limit(most))
        return false;
    const Decimal rounded = number.rounded(decimals);
    const int room = width - (decimals > 0 ? decimals + 1 : 0) - (rounded < 0 ? 1 : 0);
    return rounded.abs() < limit(width > 0 ? std::min(room, most) : most);
}

} // namespace quendral

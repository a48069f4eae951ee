/*
 * Reads dates and times from fixed positions in an engine's text, and picks out the Decimals that
 * a qint64 can hold.
 */
#include "platform/db/engine/decoding.h"

#include <charconv>

namespace quendral {
namespace {

int numberAt(std::string_view text, std::size_t start, std::size_t digits)
{
    int number = 0;
    // A text that ends too early gives 0, so "2026-12-26" decodes as a DateTime at midnight.
    if (start + digits <= text.size())
        std::from_chars(text.data() + start, text.data() + start + digits, number);
    return number;
}

} // namespace

Date decodeDate(std::string_view text)
{
    const int year = numberAt(text, 0, 4);
    // "-infinity", which PostgreSQL stores for an empty date, has no digits here: year stays 0.
    return year > 0 ? Date(year, numberAt(text, 5, 2), numberAt(text, 8, 2)) : Date();
}

DateTime decodeDateTime(std::string_view text)
{
    const Date date = decodeDate(text);
    return date.isEmpty() ? DateTime()
                          : DateTime(date, numberAt(text, 11, 2), numberAt(text, 14, 2), numberAt(text, 17, 2));
}

std::optional<qint64> wholeNumber(Decimal number)
{
    // Most amounts of a wide row are 0.
    if (number.isZero())
        return 0;
    // 12.50 differs from its truncated 12, so it gives nothing and is bound as Numeric.
    if (number.abs() > std::numeric_limits<qint64>::max() || number.truncated() != number)
        return std::nullopt;
    return number.toInt64();
}

} // namespace quendral

#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

/// How numbers are written: with a point on screens, with a comma while a report prints. Dates are DD/MM/YY in both.
enum class DisplayFormat { Screen = 1, Print = 2 };

/// Switches the display format and returns the one it replaces.
DisplayFormat setDateFormat(DisplayFormat format);

/// The decimal point of the current display format.
QChar decimalPoint();

/// The number at the start of a text; 0 when there is none. With a `point` of "," the points in the text are
/// thousands separators, with any other the commas are. Without one the current decimal point counts.
Decimal xVAL(const QString& text, QChar point = {});

/// A number with at most 8 decimals and no trailing zeros beyond `minimumDecimals`.
QString xSTR(Decimal number, int minimumDecimals = 0, QChar point = '.');

/// A number in a picture such as "999,999.99", written the Belgian way ("1.234,50") and trimmed.
QString xTransform(Decimal number, const QString& picture);

/// Exactly `digits` (at most 8) upper-case hexadecimal digits; a negative number in two's complement.
QString Dec2Hex(qint64 number, int digits = 2);

/// The unsigned value of hexadecimal digits; 0 for any other text.
qint64 Hex2Dec(const QString& text);

/// An eight-digit key that sorts numbers from high to low.
QString ReverseOrder(const QString& number);

/// A quantity or factor that was left at 0 counts as 1.
Decimal ZeroIsOne(Decimal number);

} // namespace quendral

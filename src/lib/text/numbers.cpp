/*
 * Converts between numbers and their written forms: decimal, picture, hexadecimal and sort key.
 * The display format is one setting shared by the whole program; here only `xVAL` without a point
 * reads it, through `decimalPoint`.
 */
#include "lib/text/numbers.h"

#include "lib/text/characters.h"
#include "lib/text/text.h"
#include "platform/expr/functions.h"

#include <utility>

namespace quendral {
namespace {

DisplayFormat displayFormat = DisplayFormat::Screen;

} // namespace

DisplayFormat setDateFormat(DisplayFormat format)
{
    // The caller can pass the returned format back to restore it.
    return std::exchange(displayFormat, format);
}

QChar decimalPoint()
{
    return displayFormat == DisplayFormat::Print ? ',' : '.';
}

Decimal xVAL(const QString& text, QChar point)
{
    QString number = text;
    if (point.isNull())
        point = decimalPoint();
    else
        number.remove(point == ',' ? '.' : ',');
    // A point still left here ends the number: "12.5" read with the current comma gives 12. With
    // an explicit "," the points are already gone, so "1.234,50" gives 1234.50.
    if (point != '.')
        number = number.section('.', 0, 0).replace(point, '.');
    return Decimal::leading(number);
}

QString xSTR(Decimal number, int minimumDecimals, QChar point)
{
    const Decimal rounded = number.rounded(8);
    const int decimals = int(rounded.toString().section('.', 1).size());
    return rounded.toString(std::max(decimals, minimumDecimals)).replace('.', point);
}

QString xTransform(Decimal number, const QString& picture)
{
    QString text = trimSpaces(pictureText(number, picture));
    // Swaps both signs in one pass; two replacements in a row would turn them all into the same
    // one.
    for (QChar& character : text)
        character = character == '.' ? QChar(',') : character == ',' ? QChar('.') : character;
    return text;
}

QString Dec2Hex(qint64 number, int digits)
{
    // Only the low 32 bits count: -1 in 8 digits is "FFFFFFFF", which `Hex2Dec` reads back as
    // 4294967295.
    return NullLead(QString::number(quint32(number), 16).toUpper(), std::clamp(digits, 1, 8));
}

qint64 Hex2Dec(const QString& text)
{
    return AllHex(text) ? text.toLongLong(nullptr, 16) : 0;
}

QString ReverseOrder(const QString& number)
{
    // 250 gives "99999749" and 1 gives "99999998", so the larger number sorts first as text. Meant
    // for 0 to 99,999,999.
    return NullLead(99'999'999 - Decimal::leading(number).toInt64(), 8);
}

Decimal ZeroIsOne(Decimal number)
{
    return number.isZero() ? Decimal(1) : number;
}

} // namespace quendral

#include "platform/base/decimal.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <cmath>
#include <limits>

#include <bid_conf.h>
#include <bid_functions.h>

namespace quendral {

/// Carries numbers to and from the decimal library, and takes them apart.
struct DecimalBits {
    static BID_UINT128 of(Decimal number) { return {{number.m_low, number.m_high}}; }

    static Decimal checked(BID_UINT128 bits)
    {
        if (!bid128_isFinite(bits))
            throw ArithmeticError("Numerieke overloop");
        return {bits.w[0], bits.w[1]};
    }

    static bool negative(Decimal number) { return (number.m_high & Decimal::signBit) && !number.isZero(); }

    static int exponent(Decimal number)
    {
        return static_cast<int>(number.abs().m_high >> Decimal::exponentShift) - Decimal::exponentBias;
    }

    static unsigned __int128 coefficient(Decimal number)
    {
        return static_cast<unsigned __int128>(number.m_high & Decimal::coefficientMask) << 64 | number.m_low;
    }
};

namespace {

using Bits = DecimalBits;
constexpr auto halvesAway = BID_ROUNDING_TIES_AWAY;

/// Calls a library function, whose last argument takes flags that the result tells us as well.
template <typename Function, typename... Arguments>
Decimal compute(Function function, Arguments... arguments)
{
    _IDEC_flags flags = 0;
    return Bits::checked(function(arguments..., &flags));
}

Decimal fromAscii(QByteArray text)
{
    return compute(bid128_from_string, text.data(), halvesAway);
}

/// The length of the sign, digits and decimals that the text begins with; 0 when there is no digit.
qsizetype numberLength(QStringView text, QStringView separators)
{
    const auto skipDigits = [&](qsizetype at) {
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at;
    };
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const qsizetype point = skipDigits(start);
    const qsizetype end = point < text.size() && separators.contains(text[point]) ? skipDigits(point + 1) : point;
    return point > start || end > point + 1 ? end : 0;
}

QString digitsOf(unsigned __int128 coefficient)
{
    constexpr quint64 lowPart = 1'000'000'000'000'000'000;
    if (coefficient < lowPart)
        return QString::number(static_cast<quint64>(coefficient));
    return digitsOf(coefficient / lowPart) + digitsOf(coefficient % lowPart).rightJustified(18, u'0');
}

/// All digits of a number that has at most `decimals` places.
QString fixedText(Decimal number, int decimals)
{
    QString text = digitsOf(Bits::coefficient(number));
    if (!number.isZero())
        text.resize(text.size() + Bits::exponent(number) + decimals, u'0');
    if (decimals > 0) {
        text = text.rightJustified(decimals + 1, u'0');
        text.insert(text.size() - decimals, u'.');
    }
    return Bits::negative(number) ? u'-' + text : text;
}

} // namespace

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticError("Numerieke overloop");
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return static_cast<qint64>(value);
    return fromAscii(QByteArray::number(value, 'g', 15));
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    constexpr qsizetype longest = 400;
    text = text.trimmed();
    if (text.isEmpty() || text.size() > longest || numberLength(text, u".,") != text.size())
        return std::nullopt;
    return fromAscii(text.toLatin1().replace(',', '.'));
}

Decimal Decimal::leading(QStringView text)
{
    text = text.trimmed();
    return parse(text.first(numberLength(text, u"."))).value_or(0);
}

QString Decimal::toString() const
{
    const int decimals = std::max(0, -Bits::exponent(*this));
    QString text = fixedText(*this, decimals);
    if (decimals > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString Decimal::toString(int decimals) const
{
    return fixedText(rounded(decimals), std::max(0, decimals));
}

double Decimal::toDouble() const
{
    _IDEC_flags flags = 0;
    return isZero() ? 0 : bid128_to_binary64(Bits::of(*this), BID_ROUNDING_TO_NEAREST, &flags);
}

qint64 Decimal::toInt64() const
{
    _IDEC_flags flags = 0;
    const qint64 whole = bid128_to_int64_int(Bits::of(*this), &flags);
    if (flags & BID_INVALID_EXCEPTION)
        throw ArithmeticError("Numerieke overloop");
    return whole;
}

int Decimal::toInt() const
{
    const qint64 whole = toInt64();
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        throw ArithmeticError("Numerieke overloop");
    return static_cast<int>(whole);
}

qint64 Decimal::toScaled(int decimals) const
{
    return (*this * fromScaled(1, -decimals)).rounded().toInt64();
}

Decimal Decimal::rounded(int decimals) const
{
    if (Bits::exponent(*this) >= -decimals)
        return *this;
    return compute(bid128_quantize, Bits::of(*this), Bits::of(fromScaled(1, decimals)), halvesAway);
}

Decimal Decimal::truncated() const
{
    return compute(bid128_round_integral_zero, Bits::of(*this));
}

Decimal Decimal::floor() const
{
    return compute(bid128_round_integral_negative, Bits::of(*this));
}

Decimal Decimal::ceiling() const
{
    return compute(bid128_round_integral_positive, Bits::of(*this));
}

Decimal operator+(Decimal a, Decimal b)
{
    return compute(bid128_add, Bits::of(a), Bits::of(b), halvesAway);
}

Decimal operator*(Decimal a, Decimal b)
{
    return compute(bid128_mul, Bits::of(a), Bits::of(b), halvesAway);
}

Decimal operator/(Decimal a, Decimal b)
{
    if (b.isZero())
        throw ArithmeticError("Deling door nul");
    return compute(bid128_div, Bits::of(a), Bits::of(b), halvesAway);
}

Decimal operator%(Decimal a, Decimal b)
{
    return a - (a / b).floor() * b;
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    if (a.m_low == b.m_low && a.m_high == b.m_high)
        return std::strong_ordering::equal;
    _IDEC_flags flags = 0;
    if (bid128_quiet_less(Bits::of(a), Bits::of(b), &flags))
        return std::strong_ordering::less;
    return bid128_quiet_equal(Bits::of(a), Bits::of(b), &flags) ? std::strong_ordering::equal
                                                                : std::strong_ordering::greater;
}

Decimal operator""_d(const char* digits)
{
    return fromAscii(QByteArray(digits).replace('\'', ""));
}

} // namespace quendral

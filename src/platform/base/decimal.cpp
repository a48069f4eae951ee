/*
 * Calculates with decimal numbers of up to 34 digits, stored as a sign, an exponent and a whole
 * coefficient: 12.50 is 1250 at exponent -2. Sums, products, comparisons and roundings first try
 * plain integer arithmetic on coefficients of 64 bits and hand the rest to the decimal library.
 * Library results that are numbers pass a check that throws on infinity and NaN, so those do not
 * travel on into later calculations. Both ways have to agree on value, exponent and sign.
 */
#include "platform/base/decimal.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <array>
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

    // A negative zero does not count, so it is never written with a minus.
    static bool negative(Decimal number) { return (number.m_high & Decimal::signBit) && !number.isZero(); }

    static int exponent(Decimal number)
    {
        // The sign bit lies above the exponent and has to go before the shift.
        return static_cast<int>(number.abs().m_high >> Decimal::exponentShift) - Decimal::exponentBias;
    }

    static unsigned __int128 coefficient(Decimal number)
    {
        return static_cast<unsigned __int128>(number.m_high & Decimal::coefficientMask) << 64 | number.m_low;
    }

    /// A number whose coefficient fits 64 bits, as most weights, amounts and quantities do, taken apart. The operations
    /// work these out themselves, to the coefficient and exponent that the library would give, and leave it the rest.
    struct Small {
        quint64 coefficient;
        int exponent;
        bool sign;
    };
    static std::optional<Small> small(Decimal number)
    {
        // Bits in the upper part mean that the coefficient needs more than 64.
        if ((number.m_high & Decimal::coefficientMask) != 0)
            return std::nullopt;
        return Small{number.m_low, exponent(number), (number.m_high & Decimal::signBit) != 0};
    }
    /// The exponents that the layout holds.
    static bool holdsExponent(int exponent) { return exponent >= -Decimal::exponentBias && exponent <= maxExponent; }
    /// A coefficient below 10^34 at an exponent that holdsExponent().
    static Decimal make(unsigned __int128 coefficient, int exponent, bool sign)
    {
        // The caller keeps the exponent within holdsExponent(): one below the bias would turn
        // negative here and spill into the sign.
        return {static_cast<quint64>(coefficient), (sign ? Decimal::signBit : 0) |
                                                       static_cast<quint64>(exponent + Decimal::exponentBias)
                                                           << Decimal::exponentShift |
                                                       static_cast<quint64>(coefficient >> 64)};
    }

    static constexpr int maxExponent = 6111;
};

namespace {

using Bits = DecimalBits;
// 0.125 becomes 0.13 at two decimals, and -0.125 becomes -0.13. rounded() does the same by hand,
// so the two have to change together.
constexpr auto halvesAway = BID_ROUNDING_TIES_AWAY;
using Small = DecimalBits::Small;

/// 10^0 to 10^19, all that 64 bits hold.
constexpr auto powersOfTen = [] {
    std::array<quint64, 20> powers{};
    quint64 power = 1;
    for (quint64& each : powers) {
        each = power;
        // The product after the last entry no longer fits and wraps, but it is not stored.
        power *= 10;
    }
    return powers;
}();
constexpr int mostPower = int(powersOfTen.size()) - 1;
/// The most that a coefficient holds: 10^34 - 1.
constexpr unsigned __int128 mostCoefficient = static_cast<unsigned __int128>(powersOfTen[17]) * powersOfTen[17] - 1;

/// |a| against |b|.
std::strong_ordering compareMagnitudes(const Small& a, const Small& b)
{
    // A zero may have any exponent, so it is settled before exponents are compared.
    if (a.coefficient == 0 || b.coefficient == 0)
        return (a.coefficient != 0) <=> (b.coefficient != 0);
    if (a.exponent == b.exponent)
        return a.coefficient <=> b.coefficient;
    // A coefficient of 64 bits is below 10^20, so one at a greater exponent by 20 or more is the greater number.
    if (a.exponent > b.exponent)
        return a.exponent - b.exponent > mostPower
                   ? std::strong_ordering::greater
                   : static_cast<unsigned __int128>(a.coefficient) * powersOfTen[a.exponent - b.exponent] <=>
                         b.coefficient;
    // The number with the greater exponent is brought to the lower one: 1.45 against 1.5 compares
    // 145 with 15 * 10. A 64-bit coefficient times 10^19 still fits 128 bits.
    return b.exponent - a.exponent > mostPower
               ? std::strong_ordering::less
               : a.coefficient <=> static_cast<unsigned __int128>(b.coefficient) * powersOfTen[b.exponent - a.exponent];
}

/// Calls a library function, whose last argument takes flags that the result tells us as well.
template <typename Function, typename... Arguments>
Decimal compute(Function function, Arguments... arguments)
{
    _IDEC_flags flags = 0;
    return Bits::checked(function(arguments..., &flags));
}

// Taken by value, because the library wants a writable buffer. Digits beyond the 34th are rounded,
// and text that is no number ends in an ArithmeticError.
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
    // A digit on either side of the separator is enough: "5." and ".5" have length 2, while "."
    // and "-" have 0.
    return point > start || end > point + 1 ? end : 0;
}

QString digitsOf(unsigned __int128 coefficient)
{
    constexpr quint64 lowPart = 1'000'000'000'000'000'000;
    if (coefficient < lowPart)
        return QString::number(static_cast<quint64>(coefficient));
    // The lower part is padded to 18 digits, or its leading zeros would be lost. As a coefficient
    // has at most 34 digits, one split will do.
    return digitsOf(coefficient / lowPart) + digitsOf(coefficient % lowPart).rightJustified(18, u'0');
}

/// All digits of a number that has at most `decimals` places.
QString fixedText(Decimal number, int decimals)
{
    QString text = digitsOf(Bits::coefficient(number));
    // Adds the zeros up to the last decimal: 12.50 with three decimals grows from 4 to 4 - 2 + 3 =
    // 5 digits, "12500". With fewer decimals than the number has, this would cut digits off. A
    // zero is left out, since its exponent says nothing about its length.
    if (!number.isZero())
        text.resize(text.size() + Bits::exponent(number) + decimals, u'0');
    if (decimals > 0) {
        // Makes room for a digit before the point: 0.05 goes from "5" to "005" and then "0.05".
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
    // Whole numbers below 10^15 are exact in a double and need no detour through text.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return static_cast<qint64>(value);
    // Fifteen digits are what a double can hold for certain, and they hide its binary remainder:
    // 0.1 + 0.2 gives 0.3 and not 0.30000000000000004.
    return fromAscii(QByteArray::number(value, 'g', 15));
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    constexpr qsizetype longest = 400;
    text = text.trimmed();
    // The number must fill the whole text, so exponents and grouped thousands such as "1.234,5"
    // are refused.
    if (text.isEmpty() || text.size() > longest || numberLength(text, u".,") != text.size())
        return std::nullopt;
    return fromAscii(text.toLatin1().replace(',', '.'));
}

Decimal Decimal::leading(QStringView text)
{
    text = text.trimmed();
    // Only a point separates decimals here: "12.5 kg" gives 12.5, but "12,5 kg" gives 12. Without
    // a number in front, parse() gets an empty text and the result is 0.
    return parse(text.first(numberLength(text, u"."))).value_or(0);
}

QString Decimal::toString() const
{
    const int decimals = std::max(0, -Bits::exponent(*this));
    QString text = fixedText(*this, decimals);
    // Only zeros behind the point go: 12.50 becomes "12.5" and 12.00 becomes "12", while 100 keeps
    // its zeros.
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
    // Rounding first meets what fixedText() asks, that no more places are left than it writes.
    // With -2 decimals, 1250 is 13 at exponent 2 and comes out as "1300".
    return fixedText(rounded(decimals), std::max(0, decimals));
}

double Decimal::toDouble() const
{
    _IDEC_flags flags = 0;
    // A negative zero gives a plain 0.
    return isZero() ? 0 : bid128_to_binary64(Bits::of(*this), BID_ROUNDING_TO_NEAREST, &flags);
}

qint64 Decimal::toInt64() const
{
    if (const auto small = Bits::small(*this)) {
        // Toward zero, as the library cuts it.
        std::optional<quint64> magnitude;
        // Dropping 20 digits or more leaves nothing of a 64-bit coefficient, and the table of
        // powers ends before that.
        if (small->exponent <= 0)
            magnitude = -small->exponent > mostPower ? 0 : small->coefficient / powersOfTen[-small->exponent];
        else if (small->exponent <= mostPower)
            if (const auto whole = static_cast<unsigned __int128>(small->coefficient) * powersOfTen[small->exponent];
                whole <= std::numeric_limits<quint64>::max())
                magnitude = static_cast<quint64>(whole);
        // The negative side reaches one further, to -2^63. The sign is applied to the unsigned
        // value below, as that number has no positive counterpart in 64 bits.
        const quint64 most = small->sign ? quint64(1) << 63 : quint64(std::numeric_limits<qint64>::max());
        if (magnitude && *magnitude <= most)
            return small->sign ? static_cast<qint64>(0 - *magnitude) : static_cast<qint64>(*magnitude);
    }
    _IDEC_flags flags = 0;
    const qint64 whole = bid128_to_int64_int(Bits::of(*this), &flags);
    // A number out of range also gets here from the short way above; the library then raises this
    // flag instead of giving a usable result.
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
    // Rounded before the conversion, which would cut: 12.345 to 2 decimals is 1234.5 and gives
    // 1235.
    return (*this * fromScaled(1, -decimals)).rounded().toInt64();
}

Decimal Decimal::rounded(int decimals) const
{
    // A number without finer places is returned as it is, so 5 at two decimals does not become
    // 5.00. It also means that at least one digit is dropped below.
    if (Bits::exponent(*this) >= -decimals)
        return *this;
    if (const auto small = Bits::small(*this); small && Bits::holdsExponent(-decimals)) {
        // Into the units of the last place kept, halves away from zero.
        const int dropped = -decimals - small->exponent;
        quint64 units = 0;
        if (dropped <= mostPower) {
            const quint64 unit = powersOfTen[dropped];
            // 2.345 at two decimals drops one digit: 2345 / 10 is 234, and the remainder 5 reaches
            // half of 10, which makes 235. Comparing the remainder avoids adding a half, which
            // could overflow. With 20 digits or more dropped, a 64-bit coefficient stays below
            // half a unit and gives 0.
            units = small->coefficient / unit + (small->coefficient % unit >= unit - unit / 2 ? 1 : 0);
        }
        return Bits::make(units, -decimals, small->sign);
    }
    return compute(bid128_quantize, Bits::of(*this), Bits::of(fromScaled(1, decimals)), halvesAway);
}

Decimal Decimal::truncated() const
{
    // Only a negative exponent means decimals; other small numbers are whole already.
    if (const auto small = Bits::small(*this); small && small->exponent < 0) {
        const int dropped = -small->exponent;
        return Bits::make(dropped > mostPower ? 0 : small->coefficient / powersOfTen[dropped], 0, small->sign);
    } else if (small) {
        return *this;
    }
    return compute(bid128_round_integral_zero, Bits::of(*this));
}

Decimal Decimal::floor() const
{
    // Down and not toward zero: -2.5 becomes -3. The remainder operator builds on this.
    return compute(bid128_round_integral_negative, Bits::of(*this));
}

Decimal Decimal::ceiling() const
{
    return compute(bid128_round_integral_positive, Bits::of(*this));
}

Decimal operator+(Decimal a, Decimal b)
{
    const auto x = Bits::small(a);
    const auto y = Bits::small(b);
    if (x && y) {
        // At the lower exponent, where the exact sum stands when it has no more than 34 digits.
        const int exponent = std::min(x->exponent, y->exponent);
        // 1.5 + 0.25 is worked out at exponent -2: 15 shifts by one to 150, and 150 + 25 gives
        // 175, or 1.75.
        const int shiftX = x->exponent - exponent;
        const int shiftY = y->exponent - exponent;
        if (shiftX <= mostPower && shiftY <= mostPower) {
            const unsigned __int128 scaledX = static_cast<unsigned __int128>(x->coefficient) * powersOfTen[shiftX];
            const unsigned __int128 scaledY = static_cast<unsigned __int128>(y->coefficient) * powersOfTen[shiftY];
            // With both below 10^34, the signed sum cannot overflow 128 bits.
            if (scaledX <= mostCoefficient && scaledY <= mostCoefficient) {
                const __int128 sum = (x->sign ? -__int128(scaledX) : __int128(scaledX)) +
                                     (y->sign ? -__int128(scaledY) : __int128(scaledY));
                const auto magnitude = static_cast<unsigned __int128>(sum < 0 ? -sum : sum);
                // An exact zero is positive, unless both were negative zeros.
                if (magnitude <= mostCoefficient)
                    return Bits::make(magnitude, exponent, sum < 0 || (sum == 0 && x->sign && y->sign));
            }
        }
    }
    return compute(bid128_add, Bits::of(a), Bits::of(b), halvesAway);
}

Decimal operator*(Decimal a, Decimal b)
{
    const auto x = Bits::small(a);
    const auto y = Bits::small(b);
    if (x && y) {
        // The exact product, at the sum of the exponents.
        const unsigned __int128 product = static_cast<unsigned __int128>(x->coefficient) * y->coefficient;
        // 1.5 * 0.25 is 15 * 25 = 375 at exponent -3, or 0.375. The sum of two valid exponents may
        // itself be out of range, hence the test before make().
        const int exponent = x->exponent + y->exponent;
        if (product <= mostCoefficient && Bits::holdsExponent(exponent))
            return Bits::make(product, exponent, x->sign != y->sign);
    }
    return compute(bid128_mul, Bits::of(a), Bits::of(b), halvesAway);
}

Decimal operator/(Decimal a, Decimal b)
{
    // Caught here for a message of its own; the library's infinity or NaN would be reported as an
    // overflow.
    if (b.isZero())
        throw ArithmeticError("Deling door nul");
    return compute(bid128_div, Bits::of(a), Bits::of(b), halvesAway);
}

Decimal operator%(Decimal a, Decimal b)
{
    // The remainder takes the sign of the divisor: -7 % 3 is -7 + 3 * 3 = 2, and 7 % -3 is -2. A
    // zero divisor throws in the division.
    return a - (a / b).floor() * b;
}

std::strong_ordering operator<=>(Decimal a, Decimal b)
{
    // Different bits may still be equal numbers, such as 1.0 and 1.00, so a mismatch decides
    // nothing.
    if (a.m_low == b.m_low && a.m_high == b.m_high)
        return std::strong_ordering::equal;
    if (const auto x = Bits::small(a), y = Bits::small(b); x && y) {
        // Zeros are equal whatever their sign.
        const bool negativeX = x->sign && x->coefficient != 0;
        const bool negativeY = y->sign && y->coefficient != 0;
        if (negativeX != negativeY)
            return negativeX ? std::strong_ordering::less : std::strong_ordering::greater;
        const std::strong_ordering magnitudes = compareMagnitudes(*x, *y);
        // Below zero the greater magnitude is the lesser number, so the order is turned round: -2
        // comes before -1.
        return negativeX ? 0 <=> magnitudes : magnitudes;
    }
    _IDEC_flags flags = 0;
    if (bid128_quiet_less(Bits::of(a), Bits::of(b), &flags))
        return std::strong_ordering::less;
    // Between finite numbers, what is neither less nor equal is greater.
    return bid128_quiet_equal(Bits::of(a), Bits::of(b), &flags) ? std::strong_ordering::equal
                                                                : std::strong_ordering::greater;
}

Decimal operator""_d(const char* digits)
{
    // Receives the literal as it was typed, so 0.1_d never passes through a double. The digit
    // separators of 1'000_d go first, as the library does not read them.
    return fromAscii(QByteArray(digits).replace('\'', ""));
}

} // namespace quendral

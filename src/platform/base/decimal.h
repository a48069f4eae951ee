#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <optional>

namespace quendral {

/// An exact decimal number of up to 34 digits, for weights and amounts. Halves round away from zero.
/// It is always a number: what has no result raises ArithmeticError.
class Decimal {
public:
    constexpr Decimal() = default;
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    constexpr Decimal(Integer value) : Decimal(fromScaled(static_cast<qint64>(value), 0))
    {
    }
    /// Binary fractions are not exact: write 1.25_d, or say fromDouble().
    Decimal(double) = delete;

    /// `units` shifted right by `decimals` places: fromScaled(1250, 2) is 12.50.
    static constexpr Decimal fromScaled(qint64 units, int decimals)
    {
        const auto magnitude = units < 0 ? 0 - static_cast<quint64>(units) : static_cast<quint64>(units);
        return {magnitude, (units < 0 ? signBit : 0) | static_cast<quint64>(exponentBias - decimals) << exponentShift};
    }
    /// The number to 15 significant digits, which undoes toDouble() for all that have no more.
    static Decimal fromDouble(double value);
    /// Reads "-12.5" or "12,5", with blanks around it; nothing when the text is anything else.
    static std::optional<Decimal> parse(QStringView text);
    /// The number that the text begins with, or 0: "12.5 kg" is 12.5. Only a point starts the decimals.
    static Decimal leading(QStringView text);

    /// With a point and only the decimals that matter: "12.5".
    QString toString() const;
    /// Rounded to exactly `decimals` places: "12.50".
    QString toString(int decimals) const;
    double toDouble() const;
    /// The whole part.
    qint64 toInt64() const;
    int toInt() const;
    /// Rounded to `decimals` places, in units of the last one: the inverse of fromScaled().
    qint64 toScaled(int decimals) const;

    /// A negative `decimals` rounds to tens, hundreds and so on.
    Decimal rounded(int decimals = 0) const;
    Decimal truncated() const;
    Decimal floor() const;
    Decimal ceiling() const;
    Decimal abs() const { return {m_low, m_high & ~signBit}; }
    bool isZero() const { return m_low == 0 && (m_high & coefficientMask) == 0; }

    Decimal operator-() const { return {m_low, m_high ^ signBit}; }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    /// The remainder, with the sign of the divisor.
    friend Decimal operator%(Decimal a, Decimal b);
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }

    friend bool operator==(Decimal a, Decimal b) { return (a <=> b) == 0; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b);

private:
    friend struct DecimalBits;

    // The IEEE 754 decimal128 layout, with a binary coefficient.
    static constexpr quint64 signBit = 1ULL << 63;
    static constexpr int exponentShift = 49;
    static constexpr int exponentBias = 6176;
    static constexpr quint64 coefficientMask = (1ULL << exponentShift) - 1;

    constexpr Decimal(quint64 low, quint64 high) : m_low(low), m_high(high) {}

    quint64 m_low = 0;
    quint64 m_high = static_cast<quint64>(exponentBias) << exponentShift;
};

/// An exact literal: 21.5_d.
Decimal operator""_d(const char* digits);

} // namespace quendral

#pragma once

#include <QString>

#include <optional>

namespace quendral {

/// What can be typed in a text, one character of the pattern per position: `X` anything, `!`
/// anything in upper case, `9` a digit, `A` a letter, `N` a letter or digit. Any other character
/// is a separator that is put in by itself. An empty pattern takes any text.
class Mask {
public:
    Mask() = default;
    explicit Mask(QString pattern) : m_pattern(std::move(pattern)) {}

    const QString& pattern() const { return m_pattern; }
    /// The text as the mask has it, or nothing when it does not fit. Typing a separator early ends
    /// the part before it, so "9:5" fits "99:99".
    std::optional<QString> fit(const QString& typed) const;

private:
    QString m_pattern;
};

/// What can be typed in a number.
struct NumberMask {
    /// Positions before the point, the sign included.
    int digits = 9;
    int decimals = 0;

    /// From a pattern such as "9999.99".
    static NumberMask of(const QString& pattern);
    /// From a declared width, which counts the point and the decimals.
    static NumberMask ofWidth(int width, int decimals);

    int width() const { return digits + (decimals > 0 ? decimals + 1 : 0); }
    /// The text with a comma turned into a point, or nothing when it does not fit.
    std::optional<QString> fit(const QString& typed) const;
};

} // namespace quendral

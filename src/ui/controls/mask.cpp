/*
 * Checks and completes a text while it is being typed. Mask::fit walks the pattern and the text
 * side by side: isPosition tells positions from separators, and takes judges each character.
 * NumberMask only counts the positions before and after the point, so it also accepts numbers that
 * are half typed.
 */
#include "ui/controls/mask.h"

#include <QRegularExpression>

namespace quendral {
namespace {

bool isPosition(QChar symbol)
{
    return QStringView(u"X!9AN").contains(symbol);
}

bool takes(QChar symbol, QChar typed)
{
    switch (symbol.unicode()) {
    case '9': return typed.isDigit();
    case 'A': return typed.isLetter();
    case 'N': return typed.isLetterOrNumber();
    default: return true;
    }
}

} // namespace

std::optional<QString> Mask::fit(const QString& typed) const
{
    if (m_pattern.isEmpty())
        return typed;
    QString fitted;
    auto symbol = m_pattern.begin();
    for (const QChar character : typed) {
        const auto separator = std::find_if_not(symbol, m_pattern.end(), isPosition);
        // A separator typed early skips the positions left before it: in "9:5" on "99:99" the
        // colon jumps over the second position.
        if (separator != m_pattern.end() && *separator == character) {
            fitted += character;
            symbol = separator + 1;
            continue;
        }
        // Separators go in only when a further character follows: "12" stays "12", and "123"
        // becomes "12:3".
        for (; symbol != m_pattern.end() && !isPosition(*symbol); ++symbol)
            fitted += *symbol;
        if (symbol == m_pattern.end() || !takes(*symbol, character))
            return std::nullopt;
        fitted += *symbol++ == u'!' ? character.toUpper() : character;
    }
    return fitted;
}

NumberMask NumberMask::of(const QString& pattern)
{
    const auto positions = [](const QString& part) { return static_cast<int>(part.count('9') + part.count('#')); };
    return {positions(pattern.section('.', 0, 0)), positions(pattern.section('.', 1))};
}

NumberMask NumberMask::ofWidth(int width, int decimals)
{
    // Width 8 with 2 decimals leaves 8 - 2 - 1 = 5 positions before the point.
    return {decimals > 0 ? width - decimals - 1 : width, decimals};
}

std::optional<QString> NumberMask::fit(const QString& typed) const
{
    // Each part may be empty, so that "-", or "5." where decimals are allowed, can stand on the
    // way to a number.
    static const QRegularExpression number(R"(^(-?[0-9]*)(\.([0-9]*))?$)");
    const QString text = typed.trimmed().replace(',', '.');
    const auto match = number.match(text);
    const bool fits = match.hasMatch() && match.capturedLength(1) <= digits && match.capturedLength(3) <= decimals &&
                      (decimals > 0 || match.capturedLength(2) == 0);
    return fits ? std::optional(text) : std::nullopt;
}

} // namespace quendral

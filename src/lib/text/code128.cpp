/*
 * Turns data into the characters of a barcode font, or into the line of text under the bars. The
 * bars come from the symbols of `code128Symbols`, mapped one by one; the readable line is built
 * from the data itself, with application identifiers in brackets.
 */
#include "lib/text/code128.h"

#include "lib/text/characters.h"
#include "lib/text/text.h"

namespace quendral {
namespace {

QChar fontCharacter(int symbol)
{
    // Symbol 0 would land on 32, a space, so it gets 194; 1 to 94 become 33 to 126, and 95 starts
    // at 195.
    return QChar(symbol == 0 ? 194 : symbol < 95 ? symbol + 32 : symbol + 100);
}

/// The length of the application identifier that `rest` begins with; 0 when it has none.
int identifierLength(const QString& rest)
{
    // Each size test asks for at least one character behind the identifier.
    if (rest.size() < 3 || OnlyDigits(rest.left(2)).size() < 2)
        return 0;
    const int pair = rest.left(2).toInt();
    const auto within = [&](int low, int high) { return pair >= low && pair <= high; };
    if (rest.size() >= 5 && (within(31, 34) || within(80, 81)))
        return 4;
    if (rest.size() >= 4 && (within(23, 25) || within(40, 49)))
        return 3;
    return within(0, 30) || within(90, 99) ? 2 : 0;
}

QString readable(const QString& data)
{
    QString text;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (const int length = data[i] == code128Fnc1 ? identifierLength(data.mid(i + 1)) : 0) {
            text += " (" + data.mid(i + 1, length) + ") ";
            // Skips the identifier just written: FNC1 and "0112345" give " (01) 12345".
            i += length;
        } else if (data[i].unicode() < 128) {
            text += std::max(data[i], QChar(' '));
        }
    }
    return text;
}

} // namespace

QString Code128(const QString& data, Code128Text kind)
{
    if (kind == Code128Text::Readable)
        return readable(trimSpaces(data));
    QString barcode;
    for (const int symbol : code128Symbols(trimSpaces(data)))
        barcode += fontCharacter(symbol);
    // The stop symbol ends the barcode, so the check character is the last but one.
    return kind == Code128Text::CheckCharacter ? barcode.right(2).left(1) : barcode + ' ';
}

} // namespace quendral

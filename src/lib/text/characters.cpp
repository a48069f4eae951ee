/*
 * Filters and tests texts one character at a time. `only` and `all` hold the loops and the public
 * functions hand them a predicate: `only` drops what fails it, `all` trims the text and then asks
 * it of what is left, so an empty text passes. The checks for damaged keys and file names and the
 * folding of accents use character lists of their own.
 */
#include "lib/text/characters.h"

#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/text.h"

#include <algorithm>

namespace quendral {
namespace {

bool isLetter(QChar character)
{
    return character.isLetter();
}

bool isLetterOrDigit(QChar character)
{
    return isLetter(character) || isDigit(character);
}

QString only(QString text, bool (*wanted)(QChar))
{
    return text.removeIf([&](QChar character) { return !wanted(character); });
}

bool all(const QString& text, bool (*allowed)(QChar))
{
    return std::ranges::all_of(trimSpaces(text), allowed);
}

} // namespace

QString OnlyDigits(const QString& text)
{
    return only(text, isDigit);
}

QString OnlyChars(const QString& text)
{
    return only(text, isLetter);
}

QString OnlyAlpha(const QString& text)
{
    return upperCase(only(text, isLetterOrDigit));
}

bool AllDigit(const QString& text)
{
    return all(text, isDigit);
}

bool IsNumber(const QString& text)
{
    // The blank test comes first because `AllDigit` accepts a text without characters.
    return !isBlank(text) && AllDigit(text);
}

bool AllHex(const QString& text)
{
    return all(text, [](QChar c) { return isDigit(c) || QStringView(u"ABCDEFabcdef").contains(c); });
}

bool AllAlpha(const QString& text)
{
    return sysvar.noinputcheck || all(text, [](QChar c) { return isLetterOrDigit(c) || c == ' ' || c == '.'; });
}

bool illegalChar(const QString& text)
{
    // The range ends at "z", so "{", "|", "}" and "~" count as damage too, like control
    // characters.
    return std::ranges::any_of(text,
                               [](QChar c) { return (c < ' ' || c > 'z') && !QStringView(u"€£ÉËÏëï").contains(c); });
}

bool validFileName(QString& name)
{
    const qsizetype length = name.size();
    // Slashes go as well: "a/b" becomes "ab" in the caller's variable, and the changed length
    // gives false.
    name.removeIf([](QChar character) { return QStringView(u":\\/?*<>|\t\"").contains(character); });
    return !isBlank(name) && name.size() == length;
}

QString clearText(const QString& text, LetterCase letterCase)
{
    // Pairs by position: "@" becomes "^", "<" becomes "-". A character added to one row needs its
    // partner at the same place in the other.
    constexpr QStringView special = u"êéèëÊÉÈËàâäÀÂÄûùüÛÙÜîïÎÏçÇöôÖÔ±ß²@&'><°…";
    constexpr QStringView plain = u"eeeeEEEEaaaAAAuuuUUUiiIIcCooOO+B2^  +-  ";
    static_assert(special.size() == plain.size());

    QString folded = letterCase == LetterCase::Upper ? upperCase(text) : text;
    for (QChar& character : folded) {
        if (const qsizetype at = special.indexOf(character); at >= 0)
            character = plain[at];
    }
    // The euro sign becomes four characters, which a table of single ones can't hold.
    return (letterCase == LetterCase::Lower ? folded.toLower() : folded).replace(u'€', "euro");
}

} // namespace quendral

/*
 * Trims, pads, cuts, recases and searches the texts that callers pass in, and keeps nothing
 * between calls. Counting and fetching go through the same splitter, `linesOf` for lines and
 * `wordsOf` for words, so that a count and an item's number agree.
 */
#include "lib/text/text.h"

#include "platform/base/text.h"
#include "platform/expr/functions.h"

#include <QStringList>

namespace quendral {
namespace {

constexpr QStringView lineEnd = u"\r\n";

QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(lineEnd.toString());
    // `split` gives at least one item, so `last` is valid. What follows a closing CR LF is no
    // line: "a\r\nb\r\n" has two lines, an empty text none.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList wordsOf(QString text, const QString& separators)
{
    // Spaces are taken out of the separators, so " " alone leaves no divider and the whole text is
    // one word.
    const QString dividers = separators.isEmpty() ? QString("\t\r\n") : QString(separators).remove(' ');
    if (dividers.isEmpty())
        return text.isEmpty() ? QStringList() : QStringList{text};
    // Each divider becomes the first one, so that one split will do. A run of them counts once:
    // "a,;b" cut at ",;" gives "a" and "b".
    for (const QChar divider : dividers)
        text.replace(divider, dividers.front());
    return text.split(dividers.front(), Qt::SkipEmptyParts);
}

} // namespace

QString trimSpaces(const QString& text)
{
    return trimLeft(trimRight(text));
}

QString NullLead(const QString& text, int length)
{
    // The width is that of the untrimmed text: " 7 " without a length gives "007", while "1234" at
    // length 3 gives "234".
    const qsizetype width = length > 0 ? length : text.size();
    return trimSpaces(text).rightJustified(width, '0').right(width);
}

QString NullLead(qint64 number, int length)
{
    return NullLead(QString::number(number), length);
}

QString nullTrim(const QString& text)
{
    const auto first = std::find_if(text.begin(), text.end(), [](QChar character) { return character != '0'; });
    const QString rest = trimSpaces(text.mid(first - text.begin()));
    // Nothing is left of "000", nor of "00 "; such a text comes back as it was given, spaces
    // included.
    return rest.isEmpty() ? text : rest;
}

QString StripText(const QString& text, int count)
{
    return (count > 0 ? text.left(count) : QString(text)).replace(lineEnd.toString(), ". ");
}

QString StripSpaces(const QString& text)
{
    return padRight(QString(text).remove(' '), text.size());
}

QString StripPoints(const QString& text)
{
    return padRight(QString(text).remove('.'), text.size());
}

QString Strip_IsGelijkAan(const QString& text)
{
    return trimSpaces(text.startsWith('=') ? text.mid(1) : text);
}

QString AlignR(const QString& text, int width)
{
    return padLeft(trimSpaces(text), width);
}

QString textVertical(const QString& text)
{
    QString column;
    for (const QChar character : trimRight(text))
        column.append(character).append(lineEnd);
    return column;
}

QString Remove_Mailto(const QString& address)
{
    const QString scheme = "MAILTO:";
    return address.startsWith(scheme, Qt::CaseInsensitive) ? address.mid(scheme.size()) : address;
}

QString FirstUpper(const QString& text)
{
    QString result = text.toLower();
    // A word begins after anything but a letter, a digit or an apostrophe: "D'HONDT-MAES 3B"
    // becomes "D'hondt-Maes 3b".
    bool wordStarts = true;
    for (QChar& c : result) {
        if (wordStarts && c.isLetter())
            c = c.toUpper();
        wordStarts = !c.isLetterOrNumber() && c != '\'';
    }
    return result;
}

QString UT(const QString& text)
{
    return upperCase(trimSpaces(text));
}

namespace {

/// The micro sign stays what it is: its capital is a Greek letter.
QChar upperOf(QChar character)
{
    if (character.unicode() < 0x80)
        return character >= u'a' && character <= u'z' ? QChar(character.unicode() - 'a' + 'A') : character;
    return character == u'µ' ? character : character.toUpper();
}

} // namespace

QString upperCase(QString text)
{
    // Codes and keys are mostly in capitals already; those keep their text, which is not copied.
    const QChar* characters = text.constData();
    qsizetype i = 0;
    while (i < text.size() && upperOf(characters[i]) == characters[i])
        ++i;
    if (i == text.size())
        return text;
    // `data` detaches the text from its other copies, so `characters` must not be used from here
    // on.
    QChar* changed = text.data();
    for (; i < text.size(); ++i)
        changed[i] = upperOf(changed[i]);
    return text;
}

bool LK(const QString& pattern, const QString& text)
{
    return matchesWildcards(pattern, text);
}

bool Bevat(const QString& search, const QString& text)
{
    // `joiner` is the sign before the current term, and the added "|" closes the last one. Neither
    // sign binds tighter: "a|b&c" means (a or b) and c, so the text "a" fails it. An empty term
    // counts as not found, so "a&" never holds.
    bool result = false;
    QChar joiner = '|';
    QString term;
    for (const QChar character : QString(search + '|')) {
        if (character != '&' && character != '|') {
            term += character;
            continue;
        }
        const bool found = !term.isEmpty() && text.contains(term);
        result = joiner == '&' ? result && found : result || found;
        joiner = character;
        term.clear();
    }
    return result;
}

QString LowerHL(const QString& name)
{
    QString text = trimSpaces(name).toLower();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 0 || text[i - 1] == ' ')
            text[i] = text[i].toUpper();
    }
    return text;
}

QString PlusIsComma(const QString& expression)
{
    return QString(expression).replace('+', ',');
}

int xMEMLINES(const QString& text)
{
    return int(linesOf(text).size());
}

QString xMLINE(const QString& text, int number)
{
    // `value` gives an empty text for zero, a negative number or one past the end.
    return linesOf(text).value(number - 1);
}

int xGetWordCount(const QString& text, const QString& separators)
{
    return int(wordsOf(text, separators).size());
}

QString xGetWordNum(const QString& text, int number, const QString& separators)
{
    return wordsOf(text, separators).value(number - 1);
}

} // namespace quendral

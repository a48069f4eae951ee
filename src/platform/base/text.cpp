#include "platform/base/text.h"

#include <QStringDecoder>

#include <algorithm>

namespace quendral {
namespace {

/// The characters of the bytes 0x80 to 0x9F, the only ones where Windows-1252 is not Latin-1.
constexpr QStringView specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
constexpr int firstSpecial = 0x80;
static_assert(specials.size() == 32);

bool isSpecial(int code)
{
    return code >= firstSpecial && code < firstSpecial + specials.size();
}

/// The byte of a character: a question mark for one that the code page lacks, and none (-1) for the second half of a
/// pair, whose first half became the question mark.
int windows1252Byte(QChar character)
{
    if (character.unicode() <= 0xFF && !isSpecial(character.unicode()))
        return static_cast<unsigned char>(character.toLatin1());
    if (const qsizetype special = specials.indexOf(character); special >= 0)
        return firstSpecial + int(special);
    return character.isLowSurrogate() ? -1 : '?';
}

} // namespace

QString trimRight(QString text)
{
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == u' ')
        --length;
    text.truncate(length);
    return text;
}

QString trimLeft(QString text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

QString padRight(const QString& text, qsizetype width, QChar fill)
{
    return text.leftJustified(std::max<qsizetype>(width, 0), fill, true);
}

QString padLeft(const QString& text, qsizetype width, QChar fill)
{
    return text.rightJustified(std::max<qsizetype>(width, 0), fill, true);
}

QString padCentre(const QString& text, qsizetype width, QChar fill)
{
    return padRight(text.rightJustified((width + text.size()) / 2, fill), width, fill);
}

std::strong_ordering compareBytewise(QStringView a, QStringView b)
{
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (inA == a.end() || inB == b.end())
        return a.size() <=> b.size();
    // Surrogates stand for characters beyond all others, though their own codes are not the highest.
    return std::pair(inA->isSurrogate(), inA->unicode()) <=> std::pair(inB->isSurrogate(), inB->unicode());
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        if (const int byte = windows1252Byte(character); byte >= 0)
            bytes += static_cast<char>(byte);
    }
    return bytes;
}

char* intoWindows1252(QStringView text, char* into)
{
    for (const QChar character : text) {
        // A file's lines are mostly ASCII, which is the same in both.
        if (character.unicode() < 0x80)
            *into++ = static_cast<char>(character.unicode());
        else if (const int byte = windows1252Byte(character); byte >= 0)
            *into++ = static_cast<char>(byte);
    }
    return into;
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (isSpecial(character.unicode()))
            character = specials[character.unicode() - firstSpecial];
    }
    return text;
}

QString fromUtf8OrWindows1252(QByteArrayView bytes)
{
    // The decoder leaves the byte-order mark out.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError() || bytes.startsWith("\xEF\xBB\xBF") ? text : fromWindows1252(bytes);
}

} // namespace quendral

#pragma once

#include <QByteArray>
#include <QString>

#include <compare>

namespace quendral {

/// Empty, or only white space.
inline bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

/// 0 to 9; QChar::isDigit() also takes the digits of other scripts.
inline bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

/// Without trailing or leading blanks. Tabs and line ends stay.
QString trimRight(QString text);
QString trimLeft(QString text);

/// Exactly `width` characters: cut at the right, or filled up at the right, at the left or on both sides.
QString padRight(const QString& text, qsizetype width, QChar fill = u' ');
QString padLeft(const QString& text, qsizetype width, QChar fill = u' ');
QString padCentre(const QString& text, qsizetype width, QChar fill = u' ');

/// Equal but for letter case, as names of fields, settings and forms are.
inline bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/// The order of the texts' UTF-8 bytes, which is the databases' order.
std::strong_ordering compareBytewise(QStringView a, QStringView b);

/// Windows-1252, the code page of files and wires. Every byte survives the round trip; a character that the code page
/// lacks becomes a question mark.
QByteArray toWindows1252(QStringView text);
/// toWindows1252() into room for at least a byte a character; returns the end of what it wrote.
char* intoWindows1252(QStringView text, char* into);
QString fromWindows1252(QByteArrayView bytes);

/// The text of a file's bytes: UTF-8 when they begin with its byte-order mark (which is left out) or are valid UTF-8,
/// else Windows-1252. Plain ASCII is the same in both.
QString fromUtf8OrWindows1252(QByteArrayView bytes);

} // namespace quendral

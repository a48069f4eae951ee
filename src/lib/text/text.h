#pragma once

#include <QString>

namespace quendral {

/// The text without the spaces around it. Unlike `QString::trimmed` it keeps tabs and line ends.
QString trimSpaces(const QString& text);

/// The trimmed text padded with zeros to `length` (0: its own length). A longer text keeps its right end.
QString NullLead(const QString& text, int length = 0);

/// A number as a zero-padded key: `NullLead(5, 6)` is "000005".
QString NullLead(qint64 number, int length);

/// The text without its leading zeros; one of zeros only stays as it is.
QString nullTrim(const QString& text);

/// A memo on one line: its first `count` characters (0: all), every CR LF replaced by ". ".
QString StripText(const QString& text, int count = 0);

/// The text without spaces, padded back to its length.
QString StripSpaces(const QString& text);

/// The text without points, padded back to its length.
QString StripPoints(const QString& text);

/// "Strip equals sign": the text without a leading "=", trimmed.
QString Strip_IsGelijkAan(const QString& text);

/// The trimmed text, right-aligned in `width` positions.
QString AlignR(const QString& text, int width);

/// Every character on a line of its own, for a label printed top to bottom.
QString textVertical(const QString& text);

/// An e-mail address without a leading "mailto:".
QString Remove_Mailto(const QString& address);

/// Each word with a capital and the rest in lower case: "JAN DE SMET" is "Jan De Smet".
QString FirstUpper(const QString& text);

/// Upper case that stays within Windows-1252 and keeps the length: ß and µ remain.
QString upperCase(QString text);

/// Trimmed and in upper case.
QString UT(const QString& text);

/// Whether the whole text matches a pattern with the wildcards * and ?. Letter case counts.
bool LK(const QString& pattern, const QString& text);

/// "Contains": whether the text holds the terms of `search`, joined from left to right by & (and) and | (or).
bool Bevat(const QString& search, const QString& text);

/// A name in lower case with a capital after every space.
QString LowerHL(const QString& name);

/// An index key such as "a+b" as the field list "a,b".
QString PlusIsComma(const QString& expression);

/// The number of lines of a text whose lines end with CR LF.
int xMEMLINES(const QString& text);

/// Line `number`, counted from 1, of such a text; empty when there is none.
QString xMLINE(const QString& text, int number);

/// The number of words when only `separators` divide them (none given: tab, CR and LF). A space never does.
int xGetWordCount(const QString& text, const QString& separators = {});

/// Word `number`, counted from 1, by the same rule.
QString xGetWordNum(const QString& text, int number, const QString& separators = {});

} // namespace quendral

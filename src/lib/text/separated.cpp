/*
 * Reads and replaces fields in separated lines, loads whole files as rows of equal width, and
 * converts spreadsheet columns and simple XML values. Line and file functions pass their separator
 * through `orSemicolon`, and reading strips quotes through `unquoted`. Splitting comes before
 * unquoting, so quotes never protect a separator.
 */
#include "lib/text/separated.h"

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace quendral {
namespace {

QChar orSemicolon(QChar separator)
{
    return separator.isNull() || separator == ' ' ? QChar(';') : separator;
}

QString unquoted(const QString& field)
{
    // Padding goes first, so that a closing quote before it is still found. A lone quote is too
    // short to be a pair and stays.
    const QString text = trimRight(field);
    return text.size() >= 2 && text.startsWith('"') && text.endsWith('"') ? text.mid(1, text.size() - 2) : text;
}

QStringList linesOfFile(const QString& path, QChar separator, bool dropEmptyTail)
{
    QStringList lines = trimRight(readTextFile(path)).replace("\r\n", "\n").split('\n');
    const auto isFiller = [&](const QString& line) {
        return line.isEmpty() || (dropEmptyTail && line.count(separator) == line.size());
    };
    // Stops at the first line with content, so empty lines between others remain as rows.
    while (!lines.isEmpty() && isFiller(lines.last()))
        lines.removeLast();
    return lines;
}

} // namespace

QString FieldNr(const QString& line, int number, QChar separator)
{
    // Numbers below 1 read the first field; a number past the end gives an empty text.
    const int index = std::max(number, 1) - 1;
    return unquoted(line.section(orSemicolon(separator), index, index));
}

QString SetFieldNr(const QString& line, int number, const QString& value, QChar separator)
{
    QStringList fields = line.split(orSemicolon(separator));
    // Splitting gives at least one field even for an empty line, so the clamp has a valid range.
    // Field 9 of "a;b;c" replaces "c".
    fields[std::clamp<qsizetype>(number, 1, fields.size()) - 1] = value;
    return fields.join(orSemicolon(separator));
}

int FieldPos(const QString& name, const QString& list)
{
    const QStringList entries = isBlank(list) ? QStringList() : list.split(',');
    for (int i = 0; i < entries.size(); ++i) {
        if (sameName(entries[i].trimmed(), name.trimmed()))
            return i + 1;
    }
    // An empty name gives 2 for "a,,c", where the loop finds the gap, and also 2 for "a,b", where
    // the entries are counted. A blank list gives 0.
    return isBlank(name) ? int(entries.size()) : fieldNotFound;
}

QList<QStringList> csvToArray(const QString& path, QChar separator, bool dropEmptyTail)
{
    if (!QFileInfo(path).isFile())
        return {};
    separator = orSemicolon(separator);
    const QStringList lines = linesOfFile(path, separator, dropEmptyTail);
    // Clears the progress message on every way out, exceptions included.
    const auto clearStatus = qScopeGuard([] { showStatus({}); });

    QList<QStringList> rows;
    qsizetype columns = 0;
    qsizetype shownPercent = -1;
    for (const QString& line : lines) {
        QStringList& row = rows.emplace_back(line.split(separator));
        std::ranges::transform(row, row.begin(), unquoted);
        // A separator that closes the line starts no column of its own: "a;b;" splits into three
        // but counts as two.
        columns = std::max(columns, row.size() - (trimRight(line).endsWith(separator) ? 1 : 0));
        // Shows a message only when the percentage changes, so 1000 lines cause 101 messages at
        // most.
        if (const qsizetype percent = rows.size() * 100 / lines.size(); std::exchange(shownPercent, percent) != percent)
            showStatus(translated("reading file %1%").arg(percent));
    }
    // Pads short rows with empty fields, and cuts the empty one behind a closing separator when no
    // line needs that column.
    for (QStringList& row : rows)
        row.resize(columns);
    return rows;
}

QString ExcelColumnLetter(int column)
{
    constexpr int alphabet = 26;
    QString letters;
    // There is no letter for zero, hence the 1 taken off at each step: 28 gives "B", then 27 / 26
    // = 1 gives "A", together "AB". Zero and negative columns give an empty text.
    for (; column > 0; column = (column - 1) / alphabet)
        letters.prepend(QChar('A' + (column - 1) % alphabet));
    return letters;
}

QString get_xml_waarde(const QString& line, const QString& element)
{
    // The opening tag must match exactly, so one with attributes isn't found.
    const QString opening = '<' + element + '>';
    const qsizetype tag = line.indexOf(opening);
    const qsizetype start = tag + opening.size();
    const qsizetype end = tag < 0 ? -1 : line.indexOf("</" + element, start);
    return end < 0 ? QString() : line.mid(start, end - start);
}

QString Check_Xml_Waarde(const QString& text)
{
    return QString(text).replace('&', ' ');
}

} // namespace quendral

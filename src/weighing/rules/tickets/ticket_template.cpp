/*
 * Expands the template of a ticket into the text for a port printer. The template is cut into
 * lines, long lines are wrapped, and only then are the tags of each piece replaced, by the value
 * of an expression or by control bytes from the driver's table. Wrapping therefore measures the
 * template and not the result, and a printed line can come out longer or shorter than the limit.
 */
#include "weighing/rules/tickets/ticket_template.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/prcodes.h"

namespace quendral {
namespace {

constexpr qsizetype lineWidth = 200;
constexpr auto notFound = "{VAR NOT FOUND}";

/// A long line in pieces, broken between words and never inside a tag.
QStringList wrapped(const QString& line)
{
    // One match is a word with the spaces behind it. A whole tag counts as one unit, also with
    // spaces inside, so "[.a + b]" stays together; a word of more than 200 units is cut.
    static const QRegularExpression words(QString(R"((?:\[[^\]]*\]|\S){1,%1}\s*|\s+)").arg(lineWidth));
    QStringList pieces{QString()};
    for (const QRegularExpressionMatch& word : words.globalMatch(line)) {
        // Spaces at the end of the new word don't count: with 195 characters in the piece, "gross
        // " still fits, as 195 + 5 is 200. A line without words keeps its one empty piece and so
        // still prints as a blank line.
        if (!pieces.last().isEmpty() && pieces.last().size() + trimRight(word.captured()).size() > lineWidth)
            pieces.append(QString());
        pieces.last() += word.captured();
    }
    return pieces;
}

QString controlBytes(const QString& driver, const QString& name)
{
    constexpr int none = 0, byteZero = -1;
    const auto code = Cursor(Prcodes::printcode).prefix(Key(driver, name)).firstRecord();
    if (!code)
        return notFound;
    QByteArray bytes;
    // A 0 is an unused place and is skipped, so a real zero byte is kept as -1: 27, 0, -1, 0 gives
    // the two bytes 27 and 0.
    for (const int number : {code->pr_code1, code->pr_code2, code->pr_code3, code->pr_code4}) {
        if (number != none)
            bytes += char(number == byteZero ? 0 : number);
    }
    return fromWindows1252(bytes);
}

QString valueOf(const QString& expression, const Scope& weighing)
{
    try {
        return Expression::parse(expression).evaluate(weighing).toString();
    } catch (const Error& error) {
        // A faulty expression costs only its own tag; the log tells which one it was.
        logError("Ticket: " + expression + ": " + error.message());
        return notFound;
    }
}

QString expandLine(const QString& line, const QString& driver, const Scope& weighing)
{
    static const QRegularExpression tags(R"(\[([^\]]*)\])");
    QString text;
    // How far the line has been copied. In "a[x]b" the tag starts at 1 and ends at 4, so "a" is
    // copied before it and "b" after the loop.
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : tags.globalMatch(line)) {
        const QString tag = match.captured(1);
        text += line.sliced(done, match.capturedStart() - done);
        text += tag.startsWith(u'.') ? valueOf(tag.sliced(1).trimmed(), weighing) : controlBytes(driver, tag);
        done = match.capturedEnd();
    }
    return text + line.sliced(done);
}

} // namespace

QString expandTicket(const QString& text, const QString& driver, const Scope& weighing)
{
    static const QRegularExpression lineEnd("\r\n|\n|\r");
    QStringList lines = text.split(lineEnd);
    // A line break at the end of the template would otherwise print an extra blank line. An empty
    // template splits into one empty line, which goes too, so its result is empty.
    if (lines.last().isEmpty())
        lines.removeLast();

    QString ticket;
    for (const QString& line : lines) {
        for (const QString& piece : wrapped(line))
            ticket += "\r\n" + expandLine(piece, driver, weighing);
    }
    return ticket;
}

} // namespace quendral

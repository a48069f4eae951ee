/*
 * Writes an event as one line of five cells parted by bars, and reads it back.
 */
#include "site/simulation/event.h"

namespace quendral::site {

QByteArray Event::toLine() const
{
    // simplified() turns line breaks in the text into spaces, so an event stays on one line.
    return QString("%1|%2|%3|%4|%5\n")
        .arg(int(kind))
        .arg(number)
        .arg(secondOfYear)
        .arg(day.toIso(), text.simplified())
        .toUtf8();
}

Event Event::fromLine(const QByteArray& line)
{
    const QStringList cells = QString::fromUtf8(line).trimmed().split(u'|');
    // The text comes last, so bars inside it are restored by joining from cell 4.
    return {Kind(cells.value(0).toInt()), cells.value(1).toInt(), cells.mid(4).join(u'|'), cells.value(2).toInt(),
            Date::fromIso(cells.value(3))};
}

} // namespace quendral::site

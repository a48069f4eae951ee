/*
 * Writes dates as text in numbered layouts and reads them back from fixed character positions.
 * xDate(), xDTOC() and MYDat() use the enum value minus one as an index in a list of Qt patterns,
 * so the order of such a list has to follow its enum in the header. When xCTOD() reads, digitsAt()
 * cuts out the parts and withCentury() completes short years; a part without digits travels on as
 * -1, which makes the date empty.
 */
#include "lib/dates/date_text.h"

#include "lib/text/characters.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"

#include <QStringList>

namespace quendral {
namespace {

// Month 3 takes index 2, "Mrt" or "Mar". A number outside the list gives an empty text, since
// value() accepts a bad index. No name may contain a space.
QString nameIn(const QString& taal, int number, const char* dutch, const char* french)
{
    return Kt(taal, dutch, french).split(' ').value(number - 1);
}

/// The number in some characters of a text; -1, which no date has, when they are no digits.
int digitsAt(const QString& text, int start, int count)
{
    const QString digits = text.mid(start, count);
    return IsNumber(digits) ? digits.toInt() : -1;
}

/// The first two-digit year that belongs to the 1900s, as for a typed date.
constexpr int rolloverYear = 70;

// Leaves -1 and a full year as they are. With rollover 70, 69 becomes 2069 and 70 becomes 1970.
int withCentury(int year, int rollover)
{
    return year < 0 || year >= 100 ? year : year + (year >= rollover ? 1900 : 2000);
}

} // namespace

QString xDate(Date date, DateLayout layout)
{
    if (date.isEmpty())
        return "  /  /  ";
    if (layout == DateLayout::MonthName)
        return QString("%1 %2 %3").arg(date.day()).arg(Maand(date.month(), true)).arg(date.year());
    // The empty eighth pattern holds the place of MonthName, which has returned already, so that
    // DayAndMonth finds its own at index 8.
    static const QStringList patterns{"ddMMyy",   "yyyyMMdd",   "yyyy-MM-dd", "ddMMyyyy", "dd/MM/yyyy",
                                      "dd/MM/yy", "dd.MM.yyyy", "",           "d/MM"};
    return date.toQDate().toString(patterns.value(int(layout) - 1));
}

QString xDTOC(Date date, FullDateLayout layout)
{
    static const QStringList patterns{"dd/MM/yyyy", "ddMMyyyy", "{^yyyy-M-d}"};
    if (date.isEmpty() && layout == FullDateLayout::Literal)
        return "{}";
    return date.toQDate().toString(patterns.value(int(layout) - 1));
}

QString xDateTime(Date date, DateTime time, StampLayout layout)
{
    const Date day = date.isEmpty() ? today() : date;
    // Only the time of day of `time` counts; its date is ignored, even when `date` is empty.
    const QTime clock = (time.isEmpty() ? now() : time).time();
    switch (layout) {
    case StampLayout::Iso: return day.toIso() + clock.toString("'T'HH:mm:00");
    case StampLayout::Digits: return day.toCompact() + clock.toString("HHmmss");
    case StampLayout::Short: return day.toCompact() + clock.toString("'T'HHmm");
    }
    return {};
}

QString MYDat(Date date, MonthLayout layout)
{
    static const QStringList patterns{"MM/yyyy", "yyyy/MM"};
    return date.toQDate().toString(patterns.value(int(layout) - 1));
}

QString Dag(Date date, const QString& taal)
{
    return nameIn(taal, date.dayOfWeek(), "Maandag Dinsdag Woensdag Donderdag Vrijdag Zaterdag Zondag",
                  "Lundi Mardi Mercredi Jeudi Vendredi Samedi Dimanche");
}

QString Maand(int month, bool abbreviated, const QString& taal)
{
    if (abbreviated)
        return nameIn(taal, month, "Jan Feb Mrt Apr Mei Jun Jul Aug Sep Okt Nov Dec",
                      "Jan Feb Mar Avr Mai Jun Jul Août Sep Oct Nov Dec");
    return nameIn(taal, month,
                  "Januari Februari Maart April Mei Juni Juli Augustus September Oktober November December",
                  "Janvier Fevrier Mars Avril Mai Juin Juillet Août Septembre Octobre Novembre Décembre");
}

Date xCTOD(const QString& text, DateInput layout)
{
    const auto at = [&](int start, int count) { return digitsAt(text, start, count); };
    switch (layout) {
    case DateInput::YYYYMMDD:
        if (trimSpaces(text).size() == 6)
            return {withCentury(at(0, 2), rolloverYear), at(2, 2), at(4, 2)};
        return {at(0, 4), at(4, 2), at(6, 2)};
    // A count of -1 takes the rest of the text, so a four-digit year passes too: "07032024" gives
    // 2024. The rollover is one year later here: "070370" is in 2070 and "070371" in 1971.
    case DateInput::DDMMYY: return {withCentury(at(4, -1), rolloverYear + 1), at(2, 2), at(0, 2)};
    case DateInput::Iso: return {at(0, 4), at(5, 2), at(8, 2)};
    case DateInput::DDMMYYYY: return {at(4, 4), at(2, 2), at(0, 2)};
    case DateInput::Slashes: return {at(6, 4), at(3, 2), at(0, 2)};
    }
    return {};
}

} // namespace quendral

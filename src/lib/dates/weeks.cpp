/*
 * Numbers weeks, moves terms and labels the twelve columns of a statistic. Datum2WeekJaar() and
 * the week headers of StatJaar() count from `ms_eersteweek` through weekNumber(), while
 * WeekJaar2Datum() and BeginDatum_Week() work from 1 January of the year. A change of that setting
 * therefore reaches only the first two.
 */
#include "lib/dates/weeks.h"

#include "lib/dates/date_text.h"
#include "lib/dates/periods.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/text.h"
#include "platform/base/clock.h"

namespace quendral {
namespace {

constexpr int daysPerWeek = 7;
constexpr int weeksPerYear = 52;
constexpr int statisticColumns = 12;

int weekNumber(Date date)
{
    return (date - ms_eersteweek) / daysPerWeek + 1;
}

/// Brings `value` within 1 to `period` and returns how many periods that took away.
int carry(int& value, int period)
{
    // A remainder can be negative in C++, hence the second one. With period 7, a value of 9
    // becomes 2 and returns 1, and 0 becomes 7 and returns -1.
    const int within = ((value - 1) % period + period) % period + 1;
    return (std::exchange(value, within) - within) / period;
}

} // namespace

WeekOfYear Datum2WeekJaar(Date date)
{
    const int week = weekNumber(date);
    if (week > weeksPerYear && date.year() > today().year())
        return {week - weeksPerYear, date.year()};
    if (date.month() == 1 && week > 50)
        return {week, date.year() - 1};
    if (date.month() == 12 && (week == 1 || week == 2))
        return {week, date.year() + 1};
    return {week, date.year()};
}

Date WeekJaar2Datum(int week, int year)
{
    const Date newYear(year, 1, 1);
    return week == 0 ? Date() : newYear - (newYear.dayOfWeek() - 1) + (week - 1) * daysPerWeek;
}

Date BeginDatum_Week(int week, int year)
{
    return week == 1 ? Date(year, 1, 1) : WeekJaar2Datum(week, year);
}

int WYDat(int week, int year)
{
    // The order holds up to week 53: week 53 of 2024 gives 739131 and week 1 of 2025 gives 739132.
    return week * daysPerWeek + year * 365;
}

QString TermijnPlus(const QString& term, int days, int weeks, int years)
{
    // Days have to carry into weeks before weeks carry into years: "2024/52/6" plus 3 days becomes
    // day 2 of week 1 of 2025.
    int day = term.mid(8, 1).toInt() + days;
    int week = term.mid(5, 2).toInt() + weeks + carry(day, daysPerWeek);
    const int year = term.left(4).toInt() + years + carry(week, weeksPerYear);
    return QString("%1/%2/%3").arg(year, 4).arg(NullLead(week, 2)).arg(day);
}

QString StatJaar(Date date, int column, StatisticUnit unit)
{
    if (unit == StatisticUnit::Months) {
        const Date month = date.addMonths(column - 1);
        return QString("%1 %2").arg(UT(Maand(month.month(), true))).arg(month.year());
    }
    // Column 12 is the week of the date itself. In week 3, column 1 comes to -8, shown as week 44
    // of the year before.
    const int week = weekNumber(date) - statisticColumns + column;
    return QString("WK%1/%2").arg(week < 1 ? week + weeksPerYear : week).arg(date.year() - (week < 1 ? 1 : 0));
}

Date statisticWeekStart(Date date, int column)
{
    return date - (statisticColumns + 1 - column) * daysPerWeek;
}

// The result is not limited to 1 to 12: a date outside the statistic gives a column outside it.
int RelMonth(Date date, Date reference, StatisticUnit unit)
{
    if (unit == StatisticUnit::Weeks)
        return statisticColumns - (reference - date) / daysPerWeek;
    return DateMonthsDate(date) - DateMonthsDate(reference) + 1;
}

} // namespace quendral

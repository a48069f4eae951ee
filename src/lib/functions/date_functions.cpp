/*
 * Makes the date, time and period functions known by name. Those whose arguments fit are exposed
 * directly; the others go through small wrappers that turn the values into the types needed and
 * read an empty optional argument as the default choice.
 */
#include "lib/functions/functions.h"

#include "lib/dates/date_text.h"
#include "lib/dates/periods.h"
#include "lib/dates/time_of_day.h"
#include "lib/dates/weeks.h"

namespace quendral {
namespace {

/// A number that may also be given as text.
int wholeNumber(const Value& value)
{
    return Decimal::leading(value.toString()).toInt();
}

// Only whether the argument is empty counts, not what it holds.
StatisticUnit unitOf(const Value& byWeeks)
{
    return byWeeks.isEmpty() ? StatisticUnit::Months : StatisticUnit::Weeks;
}

Value monthName(Arguments a)
{
    // A number is taken as the month itself; anything else is read as a date, of which the month
    // counts.
    const int month = a[0].type() == ValueType::Number ? a[0].integer() : a[0].date().month();
    return Maand(month, !a[1].isEmpty(), a[2].text());
}

Value periodDay(Arguments a)
{
    // Left out or "B" asks for the first day of the period, any other code for the last.
    const bool first = a[2].isEmpty() || a.code(2) == "B";
    return Get_Datum_Periode(wholeNumber(a[0]), wholeNumber(a[1]), first ? PeriodDay::First : PeriodDay::Last);
}

Value statisticColumn(Arguments a)
{
    // A filled fourth argument decides alone: the third, which chooses between weeks and months,
    // is then not looked at.
    if (!a[3].isEmpty())
        return statisticWeekStart(a[0].date(), a[1].integer());
    return StatJaar(a[0].date(), a[1].integer(), unitOf(a[2]));
}

} // namespace

void registerDateFunctions()
{
    expose("xDate", xDate, 1);
    expose("xDTOC", xDTOC, 1);
    expose("xDateTime", xDateTime, 3);
    expose("xCTOD", xCTOD, 1);
    expose("MYDat", MYDat, 1);
    expose("Dag", Dag, 1);
    registerFunction("Maand", 1, 3, monthName);

    expose("Uur2Min", Uur2Min);
    expose("Min2Uur", Min2Uur, 1);
    expose("RNDUren", RNDUren, 1);
    expose("Bepaal_Eindtijd", Bepaal_Eindtijd);
    expose("MinutesFromNow", MinutesFromNow);

    expose("VVDAT", VVDAT, 0, FunctionKind::Lookup);
    registerFunction("Get_Datum_Periode", 2, 3, periodDay, FunctionKind::Lookup);
    // Without a second argument the number of months is 1.
    registerFunction("MinMonth", 1, 2, [](Arguments a) { return MinMonth(a[0].date(), a.integerOr(1, 1)); });
    expose("TelDagen", TelDagen);
    expose("DateMonthsDate", DateMonthsDate);
    expose("DateMonthsPeriod", DateMonthsPeriod);
    expose("Diensten_EindDatum", Diensten_EindDatum);

    expose("WeekJaar2Datum", WeekJaar2Datum);
    expose("BeginDatum_Week", BeginDatum_Week);
    expose("WYDat", WYDat);
    expose("TermijnPlus", TermijnPlus, 3);
    registerFunction("StatJaar", 2, 4, statisticColumn);
    registerFunction("RelMonth", 2, 3, [](Arguments a) { return RelMonth(a[0].date(), a[1].date(), unitOf(a[2])); });
}

} // namespace quendral

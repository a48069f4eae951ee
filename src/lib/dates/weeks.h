#pragma once

#include "platform/base/date.h"

namespace quendral {

/// A week in the dossier's own numbering, which starts at `ms_eersteweek` and has 52 weeks a year.
struct WeekOfYear {
    int week = 0;
    int year = 0;

    bool operator==(const WeekOfYear&) const = default;
};

/// "Date to week and year".
WeekOfYear Datum2WeekJaar(Date date);

/// "Week and year to date": the Monday of a week, counted from the week that holds 1 January. Empty for a 0.
Date WeekJaar2Datum(int week, int year);

/// "First date of a week": the same, but week 1 begins on 1 January.
Date BeginDatum_Week(int week, int year);

/// A number that grows with year and week, to compare them.
int WYDat(int week, int year);

/// "Term plus": a term written "YYYY/WW/D", moved by days, weeks and years.
QString TermijnPlus(const QString& term, int days, int weeks = 0, int years = 0);

/// What the twelve columns of a statistic are: months from its date on, or weeks up to it.
enum class StatisticUnit { Months, Weeks };

/// The header of column 1 to 12 of a statistic: "MRT 2024" or "WK9/2024".
QString StatJaar(Date date, int column, StatisticUnit unit = StatisticUnit::Months);

/// The first day of a column of a statistic by weeks.
Date statisticWeekStart(Date date, int column);

/// The column of a statistic around `reference` in which a date falls.
int RelMonth(Date date, Date reference, StatisticUnit unit = StatisticUnit::Months);

} // namespace quendral

#pragma once

#include "platform/base/date.h"

namespace quendral {

/// The layouts that `xDate` writes, shown for 7 March 2024.
enum class DateLayout {
    DDMMYY = 1,       ///< 070324
    YYYYMMDD = 2,     ///< 20240307
    Iso = 3,          ///< 2024-03-07
    DDMMYYYY = 4,     ///< 07032024
    Slashes = 5,      ///< 07/03/2024
    ShortSlashes = 6, ///< 07/03/24
    Points = 7,       ///< 07.03.2024
    MonthName = 8,    ///< 7 Mrt 2024
    DayAndMonth = 9,  ///< 7/03
};

/// A date in a fixed layout; the empty date is "  /  /  " in all of them.
QString xDate(Date date, DateLayout layout = DateLayout::DDMMYY);

/// The layouts of `xDTOC`: 07/03/2024, 07032024 and the expression literal {^2024-3-7}.
enum class FullDateLayout { Slashes = 1, Digits = 2, Literal = 3 };

/// A date with its century.
QString xDTOC(Date date, FullDateLayout layout = FullDateLayout::Slashes);

/// The layouts of `xDateTime`: 2024-03-07T14:30:00 (never with seconds), 20240307143005 and 20240307T1430.
enum class StampLayout { Iso = 1, Digits = 2, Short = 3 };

/// A time stamp from a day (empty: today) and the time of day of `time` (empty: now).
QString xDateTime(Date date = {}, DateTime time = {}, StampLayout layout = StampLayout::Iso);

/// The layouts of `MYDat`: 03/2024 and 2024/03.
enum class MonthLayout { MonthFirst = 1, YearFirst = 2 };

/// The month and year of a date.
QString MYDat(Date date, MonthLayout layout = MonthLayout::MonthFirst);

/// "Day": the name of the weekday, in French for "F" and else in Dutch.
QString Dag(Date date, const QString& taal = "N");

/// "Month": the name of month 1 to 12, in French for "F" and else in Dutch.
QString Maand(int month, bool abbreviated = false, const QString& taal = "N");

/// The layouts that `xCTOD` reads. The first also takes YYMMDD; any character serves as a separator.
enum class DateInput { YYYYMMDD = 1, DDMMYY = 2, Iso = 3, DDMMYYYY = 4, Slashes = 5 };

/// The date in a text; empty when it is no valid date.
Date xCTOD(const QString& text, DateInput layout = DateInput::YYYYMMDD);

} // namespace quendral

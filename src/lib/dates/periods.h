#pragma once

#include "platform/base/date.h"

namespace quendral {

/// "Vervaldatum": the day on which an invoice falls due under a term of payment. The invoice date for an unknown
/// term, and today without an invoice date.
Date VVDAT(const QString& term, Date invoiceDate);

/// Which day of a period is meant.
enum class PeriodDay { First, Last };

/// The first or last day of an accounting period; empty when there is no such period.
Date Get_Datum_Periode(int bookYear, int period, PeriodDay which = PeriodDay::First);

/// The same day so many months earlier (negative: later); empty when that month has no such day.
Date MinMonth(Date date, int months = 1);

/// "Count days": from `begin` to `end`; negative when the end comes first.
inline int TelDagen(Date begin, Date end)
{
    return end - begin;
}

/// A count of months by which dates can be ordered and subtracted.
int DateMonthsDate(Date date);

/// The same count for a period written as "MM/YYYY".
int DateMonthsPeriod(const QString& period);

/// "End date of a service": the last day of a term of "1", "2" or "3" years, a week "W" or a month "M".
Date Diensten_EindDatum(Date start, const QString& term);

} // namespace quendral

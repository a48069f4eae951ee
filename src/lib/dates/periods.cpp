/*
 * Calculates due dates, ends of service terms and month counts. VVDAT() looks up a payment term,
 * lets endOfTerm() add its days or months, and may then move the result to a fixed day. Where the
 * target month lacks the day, dayInMonth() takes the last one, while MinMonth() returns an empty
 * date.
 */
#include "lib/dates/periods.h"

#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/pepx.h"

namespace quendral {
namespace {

constexpr int daysPerTermMonth = 30;

/// A day of the month that lies `months` after that of `date`; its last day when it is too short.
Date dayInMonth(Date date, int months, int day)
{
    const Date first = Date(date.year(), date.month(), 1).addMonths(months);
    return first + (std::min(day, first.toQDate().daysInMonth()) - 1);
}

Date endOfMonth(Date date, int monthsLater = 0)
{
    return dayInMonth(date, monthsLater, 31);
}

// Only "N" counts plain days from the invoice. Otherwise a multiple of 30 means whole months: 60
// days from 15 January 2024 gives 31 March. Other counts start at the end of the invoice month: 45
// days gives 16 March.
Date endOfTerm(const Bwpx& term, Date invoiceDate)
{
    if (term.bw_periode == "N")
        return invoiceDate + term.bw_dagen;
    if (term.bw_dagen % daysPerTermMonth == 0)
        return endOfMonth(invoiceDate, term.bw_dagen / daysPerTermMonth);
    return endOfMonth(invoiceDate) + term.bw_dagen;
}

/// The day before the same day so many months on, or the end of a month that has no such day.
Date lastDayOfMonths(Date start, int months)
{
    const Date sameDay = MinMonth(start, -months);
    return sameDay.isEmpty() ? endOfMonth(start, months) : sameDay - 1;
}

} // namespace

Date VVDAT(const QString& term, Date invoiceDate)
{
    if (invoiceDate.isEmpty())
        return today();
    const auto terms = find(Bwpx::bwcod, term);
    if (!terms)
        return invoiceDate;
    const Date due = endOfTerm(*terms, invoiceDate);
    const int fixedDay = terms->bw_rvn1;
    // With fixed day 10, a due date on the 5th moves to the 10th, but one on the 10th itself moves
    // to the 10th of the next month.
    return fixedDay > 0 ? dayInMonth(due, due.day() < fixedDay ? 0 : 1, fixedDay) : due;
}

Date Get_Datum_Periode(int bookYear, int period, PeriodDay which)
{
    // Both key parts are padded on the left with spaces, so period 3 is sought as " 3".
    const auto row =
        find(Pepx::code, QString::number(bookYear).rightJustified(4), QString::number(period).rightJustified(2));
    return !row ? Date() : which == PeriodDay::First ? row->pe_bda : row->pe_eda;
}

Date MinMonth(Date date, int months)
{
    const Date moved = date.addMonths(-months);
    return moved.day() == date.day() ? moved : Date();
}

int DateMonthsDate(Date date)
{
    return date.year() * 12 + date.month();
}

int DateMonthsPeriod(const QString& period)
{
    return period.mid(3, 4).toInt() * 12 + period.left(2).toInt();
}

Date Diensten_EindDatum(Date start, const QString& term)
{
    // Term "2" from 1 March 2024 runs for 24 months and ends on 28 February 2026.
    if (term == "1" || term == "2" || term == "3")
        return lastDayOfMonths(start, 12 * term.toInt());
    if (term == "M")
        return lastDayOfMonths(start, 1);
    return term == "W" ? start + 7 : start;
}

} // namespace quendral

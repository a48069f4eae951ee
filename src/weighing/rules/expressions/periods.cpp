/*
 * Turns a chosen period into a condition on the date of the first weighing and joins it to a
 * filter. makeFilter() gets the days from daysOf(), has periodTerm() write them as a condition and
 * leaves the joining to narrowed(). The title comes from the same two days, so it agrees with the
 * condition.
 */
#include "weighing/rules/expressions/periods.h"

#include "lib/dates/date_text.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/expr/expression.h"
#include "schema/weeg.h"

namespace quendral {
namespace {

std::optional<std::pair<Date, Date>> daysOf(FilterPeriod period)
{
    // Weekday 1 is Monday: on a Wednesday (3) two days come off to reach it, and on the 17th
    // sixteen days to reach the 1st.
    const Date day = today(), monday = day - (day.dayOfWeek() - 1), first = day - (day.day() - 1);
    switch (period) {
    case FilterPeriod::Today: return {{day, day}};
    case FilterPeriod::ThisWeek: return {{monday, monday + 6}};
    case FilterPeriod::ThisMonth: return {{first, first.addMonths(1) - 1}};
    case FilterPeriod::LastMonth: return {{first.addMonths(-1), first - 1}};
    case FilterPeriod::Yesterday: return {{day - 1, day - 1}};
    default: return std::nullopt;
    }
}

/// The brackets keep an OR in the filter within the period.
QString narrowed(const QString& filter, const QString& condition)
{
    return isBlank(filter) ? condition : condition + " AND (" + filter.trimmed() + ')';
}

} // namespace

QString periodTerm(Operand dateField, Date from, Date to)
{
    // DTOS() gives eight characters, so the bounds are padded to that width to compare as text.
    const auto digits = [](Date day) { return literal(day.toCompact().leftJustified(8)); };
    return QString("BETWEEN(DTOS(%1), %2, %3)").arg(dateField.field->name, digits(from), digits(to));
}

QString periodTitle(Date from, Date to)
{
    return xDate(from, DateLayout::ShortSlashes) + " - " + xDate(to, DateLayout::ShortSlashes);
}

QString makeFilter(const QString& filter, FilterPeriod period, QString& title)
{
    // This period is a flag and not a range of days, so it is handled before daysOf() and leaves
    // the title as it was.
    if (period == FilterPeriod::NotExported)
        return narrowed(filter, "NOT wg_transfer");
    const auto days = daysOf(period);
    if (!days)
        return filter;
    const auto [from, to] = *days;
    title = periodTitle(from, to);
    return narrowed(filter, periodTerm(&Weeg::wg_wg1adat, from, to));
}

} // namespace quendral

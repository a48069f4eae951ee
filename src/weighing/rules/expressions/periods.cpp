#include "weighing/rules/expressions/periods.h"

#include "lib/dates/date_text.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/expr/expression.h"

namespace quendral {
namespace {

std::optional<std::pair<Date, Date>> daysOf(FilterPeriod period)
{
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

QString makeFilter(const QString& filter, FilterPeriod period, QString& title)
{
    if (period == FilterPeriod::NotExported)
        return narrowed(filter, "NOT wg_transfer");
    const auto days = daysOf(period);
    if (!days)
        return filter;
    const auto [from, to] = *days;
    title = xDate(from, DateLayout::ShortSlashes) + " - " + xDate(to, DateLayout::ShortSlashes);
    return narrowed(
        filter, QString("BETWEEN(DTOS(wg_wg1adat), %1, %2)").arg(literal(from.toCompact()), literal(to.toCompact())));
}

} // namespace quendral

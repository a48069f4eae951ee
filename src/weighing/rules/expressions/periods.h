#pragma once

#include <QString>

namespace quendral {

/// The period of a stored filter: `wf_periode`.
enum class FilterPeriod { Today = 1, ThisWeek, ThisMonth, LastMonth, Yesterday, NotExported };

/// The filter narrowed to a period, by the date of the first weighing. A period of days also gives `title` its first
/// and last day. An unknown period changes nothing.
QString makeFilter(const QString& filter, FilterPeriod period, QString& title);

} // namespace quendral

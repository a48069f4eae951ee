#pragma once

#include "platform/db/condition.h"

namespace quendral {

/// The days from one to another, both included. Stored filters cut it off at the first " AND ", so it holds none.
QString periodTerm(Operand dateField, Date from, Date to);

/// Those days as the title of a list shows them.
QString periodTitle(Date from, Date to);

/// The period of a stored filter: `wf_periode`.
enum class FilterPeriod { Today = 1, ThisWeek, ThisMonth, LastMonth, Yesterday, NotExported };

/// The filter narrowed to a period, by the date of the first weighing. A period of days also gives `title` its first
/// and last day. An unknown period changes nothing.
QString makeFilter(const QString& filter, FilterPeriod period, QString& title);

} // namespace quendral

#include "accounting/rules/periods.h"

#include "platform/db/data.h"
#include "schema/pepx.h"

namespace quendral {
namespace {

constexpr int periodsPerYear = 24;
constexpr int yearsTried = 4;

QString periodKey(int period)
{
    return QString::number(period).rightJustified(2);
}

} // namespace

BookPeriod BookPeriods::of(Date date)
{
    int year = date.year() + 1;
    for (int tried = 0; tried < yearsTried; ++tried, --year) {
        auto [known, added] = m_years.try_emplace(year);
        if (added) {
            // The periods of a year are few: read them at once, from the first on.
            known->second = Cursor(Pepx::code).prefix(Key(QString::number(year))).all();
            std::erase_if(known->second, [](const Pepx& period) { return period.pe_periode < periodKey(1); });
        }
        const std::vector<Pepx>& periods = known->second;
        // A period is counted from the first of its book year: a year whose first period is missing has none, so
        // that no document lands in a period that is not its own.
        if (periods.empty() || periods.front().pe_periode != periodKey(1))
            continue;
        for (int position = 1; position <= std::min<int>(periodsPerYear, int(periods.size())); ++position) {
            const Pepx& period = periods[position - 1];
            if (period.pe_bda <= date && date <= period.pe_eda)
                return {year, position};
        }
    }
    return {year, 0};
}

BookPeriod bookPeriodOf(Date date)
{
    return BookPeriods().of(date);
}

} // namespace quendral

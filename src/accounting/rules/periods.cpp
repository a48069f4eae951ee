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

BookPeriod bookPeriodOf(Date date)
{
    int year = date.year() + 1;
    for (int tried = 0; tried < yearsTried; ++tried, --year) {
        Cursor<Pepx> periods(Pepx::code);
        if (!periods.seek(Key(QString::number(year), periodKey(1))))
            continue;
        int position = 1;
        do {
            if (periods->pe_bda <= date && date <= periods->pe_eda)
                return {year, position};
        } while (++position <= periodsPerYear && periods.next());
    }
    return {year, 0};
}

} // namespace quendral

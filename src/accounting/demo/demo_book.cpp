/*
 * Adds only the months that have no period yet, so a second run in the same year inserts nothing
 * twice, and then saves the year in the settings.
 */
#include "accounting/demo/demo_book.h"

#include "lib/settings/ms_sys.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/pepx.h"

namespace quendral {

void addDemoBookYear()
{
    const int year = today().year();
    for (int month = 1; month <= 12; ++month) {
        const QDate first(year, month, 1);
        Pepx period;
        period.pe_jaar = QString::number(year);
        period.pe_periode = QString::number(month).rightJustified(2);
        period.pe_bda = Date(first);
        // The day before the next month's first, which gives 28 or 29 February and, for December,
        // the 31st.
        period.pe_eda = Date(first.addMonths(1).addDays(-1));
        period.pe_euro = true;
        if (!exists(Pepx::code, period.pe_jaar, period.pe_periode))
            insert(period);
    }
    ms_lbj = QString::number(year);
    saveMsSys();
}

} // namespace quendral

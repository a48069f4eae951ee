/*
 * Loads the day's values into the shared dayValues, and separately rewrites the unit names on the
 * articles. Readers of dayValues see what the last LeesTabs() call left there.
 */
#include "invoicing/procedures/day_values.h"

#include "invoicing/procedures/trace.h"

#include "lib/text/numbers.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_ehpx.h"
#include "schema/f_logpx.h"

namespace quendral {

DayValues dayValues;

void LeesTabs()
{
    // With rows for days 3, 8 and 12, day 5 takes the row of day 8; day 13 finds none and falls
    // back to that of day 12.
    auto day = Cursor(F_logpx::logdat).where(col(&F_logpx::log_dat) >= today()).firstRecord();
    if (!day)
        day = Cursor(F_logpx::logdat).lastRecord();
    DayValues values;
    if (day) {
        values.dag_tsfil = day->get("log_tsfil").number();
        values.dag_bafil = day->get("log_bafil").number();
        values.dag_fcfil = day->get("log_fcfil").number();
        values.dag_koper = day->get("log_koper").number();
        // The arrays count from 0 and the field names from 1; elements past the ninth stay false.
        for (int n = 1; n <= 9; ++n) {
            values.tdzil[n - 1] = day->get(QString("log_zil%1").arg(n)).logical();
            values.tdfis[n - 1] = day->get(QString("log_fis%1").arg(n)).logical();
        }
        for (int n = 1; n <= 15; ++n) {
            values.tdprom[n - 1] = day->get(QString("log_prom%1").arg(n)).number();
            values.tdflex[n - 1] = day->get(QString("log_flx%1").arg(n)).number();
        }
    }
    // Outside the test for a row, so the factors are 1 even when the table is empty.
    for (Decimal& factor : values.tdflex)
        factor = ZeroIsOne(factor);
    dayValues = values;
}

void SetEH()
{
    SetAssert(true, "seteh");
    transaction([] {
        for (F_arpx& article : Cursor(F_arpx::code).all()) {
            if (article.ar_nve.trimmed().isEmpty())
                continue;
            // Only the first four characters of ar_nve select the unit; an article without a match
            // keeps its names.
            if (const auto unit = find(F_ehpx::omn, article.ar_nve.left(4))) {
                article.ar_fve = unit->eh_omf;
                article.ar_eve = unit->eh_ome;
                article.ar_dve = unit->eh_omd;
                update(article);
            }
        }
    });
}

} // namespace quendral

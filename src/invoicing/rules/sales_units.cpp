/*
 * Collects the name of each sales unit in the asked language and sorts them as text; equal names
 * are all kept.
 */
#include "invoicing/rules/sales_units.h"

#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/f_ehpx.h"

namespace quendral {

QStringList salesUnitNames(const QString& taal)
{
    QStringList names;
    for (const F_ehpx& unit : Cursor<F_ehpx>())
        names << Kt(taal, unit.eh_omn, unit.eh_omf, unit.eh_ome, unit.eh_omd);
    names.sort();
    return names;
}

} // namespace quendral

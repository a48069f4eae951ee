/*
 * Draws weighing numbers and record codes from named counters, passing over those that `weeg`
 * already holds.
 */
#include "weighing/rules/passage/numbering.h"

#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/prttkt.h"
#include "schema/weeg.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/records/row_of.h"

namespace quendral {

QString firmCounter(int firma)
{
    // Firm 0 is not looked up, and a code of blanks counts as none, so both end at "WEG".
    const QString own = firma == 0 ? QString() : appl.firm(firma).weeg_code.trimmed();
    return own.isEmpty() ? "WEG" : own;
}

QString numberCounter(const Weeg& wg)
{
    const QString own = rowOf<Prttkt>(wg.wg_instprt).pt_wgcode;
    return own.isEmpty() ? firmCounter(wg.wg_firma) : own;
}

QString weegnummer_nieuw(const QString& counter)
{
    return drawCode(counter, 6, [](const QString& number) { return exists(Weeg::nr, number); });
}

QString newWeighingCode()
{
    return drawCode("WGN", 8, [](const QString& code) { return exists(Weeg::code, code); });
}

void giveNumber(Weeg& wg)
{
    // A number once given stays, so storing an open weighing again when it completes draws no
    // second one.
    if (wg.wg_nr.isEmpty() && (isComplete(wg) || !sysvar.instellingen_weegnr_bij_volledige_weging))
        wg.wg_nr = weegnummer_nieuw(numberCounter(wg));
}

} // namespace quendral

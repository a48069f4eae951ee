#include "weighing/rules/passage/numbering.h"

#include "lib/appl/appl.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/prttkt.h"
#include "schema/weeg.h"
#include "weighing/rules/passage/completion.h"

namespace quendral {

QString firmCounter(int firma)
{
    const QString own = firma == 0 ? QString() : appl.firm(firma).weeg_code.trimmed();
    return own.isEmpty() ? "WEG" : own;
}

QString numberCounter(const Weeg& wg)
{
    const auto setting = wg.wg_instprt.isEmpty() ? std::nullopt : find(Prttkt::code, wg.wg_instprt);
    return setting && !setting->pt_wgcode.isEmpty() ? setting->pt_wgcode : firmCounter(wg.wg_firma);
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
    if (wg.wg_nr.isEmpty() && (isComplete(wg) || !sysvar.instellingen_weegnr_bij_volledige_weging))
        wg.wg_nr = weegnummer_nieuw(numberCounter(wg));
}

} // namespace quendral

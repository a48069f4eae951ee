/*
 * Brings the copies of master data that weighings carry back in line with their tables, for one
 * weighing in memory or for the whole table. The two functions that take a weighing change only
 * that object and leave storing to the caller. The two that take none walk through the table with
 * a progress display and store row by row through refreshStored(). Cancelling stops the walk, and
 * rows updated before that are not put back.
 */
#include "weighing/rules/records/refresh.h"

#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/bestem.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/parties.h"

namespace quendral {
namespace {

// A blank or unknown code leaves the old copy as it is, so a weighing keeps its last known town or
// name when the master row is gone.
template <typename T>
void copyIfFound(QString& copy, const QString& code, QString T::*source)
{
    if (const auto row = isBlank(code) ? std::nullopt : find(T::code, code))
        copy = (*row).*source;
}

void refreshCopies(Weeg& wg)
{
    const Product product = productOf(wg);
    wg.wg_prnam = product.av_oms;
    wg.wg_prinfo = fieldOf(&Weeg::wg_prinfo).fit(product.av_info).text();
    copyIfFound(wg.wg_hkwpl, wg.wg_herkomst, &Herkomst::hk_wpl);
    copyIfFound(wg.wg_bswpl, wg.wg_bestem, &Bestem::bs_wpl);
    copyIfFound(wg.wg_trnam, wg.wg_trsp, &Transp::tr_naam);
    copyIfFound(wg.wg_extklnr, wg.wg_klt, &Klpx::kl_extnr);
    // Guards the division; without a positive wg_m3 the earlier wg_gwm3 stays. For example, 2400
    // over 1600 gives 1.5.
    if (wg.wg_m3 > 0)
        wg.wg_gwm3 = (wg.wg_netres / wg.wg_m3).rounded(2);
}

void refreshPrice(Weeg& wg)
{
    // A zero price counts as none. Any other price is kept unless qernaalwuppr is on.
    if (!wg.wg_prijs.isZero() && !sysvar.qernaalwuppr)
        return;
    const UnitPrice price = listPrice(wg.wg_soort, wg.wg_prod, wg.wg_klt);
    wg.wg_prijs = price.amount;
    wg.wg_eh = price.unit;
}

/// False when the user cancelled. The lanes run between the steps, so `change` must read its row anew.
bool forEachWeighing(const std::function<void(Weeg&)>& change)
{
    Cursor<Weeg> weighings;
    const QString busy = translated("Even geduld, bezig met aanpassen weging ");
    Progress progress(busy, weighings.count());
    for (Weeg wg : weighings) {
        progress.setText(busy + wg.wg_nr);
        if (!progress.step())
            return false;
        change(wg);
    }
    return true;
}

void refreshStored(Weeg& wg, void (*refresh)(Weeg&))
{
    // Refreshing starts from the row as it is now, so that update() does not write back values
    // read earlier. If it cannot be read again, nothing is stored.
    if (!reread(wg))
        return;
    refresh(wg);
    update(wg);
}

} // namespace

void WeegProdReplRec(Weeg& wg)
{
    refreshCopies(wg);
    // A blank code keeps the name on the weighing, but a filled code that is unknown empties it,
    // unlike in copyIfFound().
    if (!isBlank(wg.wg_klt))
        wg.wg_klnam = customerName(wg.wg_klt);
    if (!isBlank(wg.wg_lev))
        wg.wg_lvnam = supplierName(wg.wg_lev);
    if (!sysvar.wgprijsnupd)
        refreshPrice(wg);
}

void WeegProdRepl(Weeg& wg)
{
    refreshCopies(wg);
    refreshPrice(wg);
}

bool WeegProd()
{
    return forEachWeighing([](Weeg& wg) { refreshStored(wg, WeegProdRepl); });
}

void weegCorrect()
{
    int skipped = 0;
    const bool finished = forEachWeighing([&](Weeg& wg) {
        // The lock lasts to the end of this if statement, so it covers the reading, the refresh
        // and the update. A weighing in use is counted and passed over, not waited for.
        if (const auto lock = Lock::tryTake(wg))
            refreshStored(wg, WeegProdReplRec);
        else
            ++skipped;
    });
    // After a cancel there is no message, as each of the texts below says that the work was
    // completed.
    if (!finished)
        return;
    Dsp_Message(skipped == 0 ? translated("Voltooid, alle records werden verwerkt")
                : skipped == 1
                    ? translated("Voltooid, 1 record werd overgeslagen omdat het in gebruik is")
                    : translated("Voltooid, %1 records werden overgeslagen omdat ze in gebruik zijn").arg(skipped));
}

} // namespace quendral

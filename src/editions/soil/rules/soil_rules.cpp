/*
 * Applies the rules that tie weighings, lots and soil projects together: what a merge project
 * admits, how much was delivered, how a lot's links are numbered and how a project appears in
 * accounting. The functions look records up themselves. The refusal check and the numbering only
 * change the record they are handed and leave saving it to the caller, while the accounting
 * function saves its own row. An empty refusal means that the weighing is admitted.
 */
#include "editions/soil/rules/soil_rules.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/afdelingen_boek.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/grond_loten.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/herkomst.h"
#include "schema/samenvoegproject_gemeentes.h"
#include "schema/weeg.h"
#include "weighing/rules/stock/soil.h"

namespace quendral {

bool isMorandeel()
{
    return sysvar.versie_morandeel;
}

bool soilKindFits(int projectKind, int weighingKind)
{
    // Project kinds 0 and 3 fit any weighing; another kind must match exactly, so project kind 1
    // fits weighing kind 1 but not 2.
    return projectKind == 0 || projectKind == 3 || projectKind == weighingKind;
}

QString mergeProjectRefusal(Weeg& wg, bool checksOutOfUse)
{
    // Cleared before the first return, so a region from an earlier origin cannot remain on a
    // weighing that no longer has one.
    wg.wg_samenvoegproject_regio.clear();
    if (isBlank(wg.wg_samenvoegproject))
        return {};
    if (checksOutOfUse) {
        const auto project = find(Grond_samenvoegproject::code, wg.wg_samenvoegproject);
        if (project && project->gs_buiten_gebruik)
            return translated("Grond is buiten gebruik");
    }
    if (isBlank(wg.wg_herkomst))
        return {};
    // A merge project without listed municipalities takes soil from anywhere.
    const auto municipalities = Cursor(Samenvoegproject_gemeentes::code).range(wg.wg_samenvoegproject).all();
    if (municipalities.empty())
        return {};
    const auto origin = find(Herkomst::code, wg.wg_herkomst);
    // An unknown origin, or one without a postcode, cannot be tested and is let through.
    if (!origin || isBlank(origin->hk_pnr))
        return {};
    for (const Samenvoegproject_gemeentes& municipality : municipalities) {
        if (municipality.spg_postcode == origin->hk_pnr.trimmed()) {
            wg.wg_samenvoegproject_regio = municipality.spg_regio;
            return {};
        }
    }
    return translated("Gemeente van herkomst is niet toegelaten voor dit samenvoegproject");
}

Decimal deliveredTo(const QString& mergeProject, const QString& storagePlace)
{
    Decimal kg;
    for (const Weeg& wg : Cursor(Weeg::samenvoeg).range(Key(mergeProject, storagePlace)))
        kg += wg.wg_netto;
    return kg;
}

QString deliveredText(const QString& mergeProject, const QString& storagePlace)
{
    if (isBlank(mergeProject) || isBlank(storagePlace))
        return {};
    return xTransform(deliveredTo(mergeProject, storagePlace), "999,999,999,999") + " kg";
}

QString lotStatusText(const QString& lot)
{
    if (isBlank(lot))
        return {};
    const LotAvailability left = Grond_lot_beschikbaar(lot);
    const QString tonnes = xTransform(left.tonnes, "999,999,999.99") + " TON";
    return isBlank(left.location) ? tonnes + ' ' + translated("beschikbaar")
                                  : tonnes + ' ' + translated("in") + ' ' + left.location.trimmed();
}

void numberProjectLot(Grond_loten& link)
{
    if (link.glt_volgnummer != 0 || isBlank(link.glt_lot))
        return;
    // Counts on from the highest number, not from the number of links: with 1 and 3 in use the
    // next is 4, and the gap at 2 stays.
    int highest = 0;
    for (const Grond_loten& other : Cursor(Grond_loten::lotnummer).range(link.glt_lot))
        highest = std::max(highest, other.glt_volgnummer);
    link.glt_volgnummer = highest + 1;
    // Two digits, as the documents print them; a lot with more links than that gets three.
    link.glt_code = link.glt_lot.trimmed() + '.' + QString::number(link.glt_volgnummer).rightJustified(2, '0');
}

QString accountingDescription(const Grond& project)
{
    QString site;
    // The origin takes precedence: once its code is filled in, the destination is not consulted,
    // even when the origin has no record.
    if (!isBlank(project.gr_herkomst)) {
        if (const auto origin = find(Herkomst::code, project.gr_herkomst))
            site = origin->hk_wpl.trimmed() + ' ' + origin->hk_straat.trimmed();
    } else if (const auto destination = find(Bestem::code, project.gr_bestem)) {
        site = destination->bs_wpl.trimmed() + ' ' + destination->bs_straat.trimmed();
    }
    const QString customer = project.gr_klnam.trimmed();
    return isBlank(site) ? customer : customer + '-' + site.trimmed();
}

void bookAccountingProject(const Grond& project)
{
    // Reuses the row with this code when there is one, so fields not set here keep their values.
    Afdelingen_boek row = find(Afdelingen_boek::code, project.gr_code).value_or(Afdelingen_boek());
    row.af_code = project.gr_code;
    row.af_oms = accountingDescription(project);
    save(row);
}

} // namespace quendral

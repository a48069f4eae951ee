/*
 * Answers questions about soil lots, merge projects and processors by reading their tables, and
 * stores nothing. Where a row is not found, a blank one takes its place, so callers get empty or
 * zero values and need no error handling for unknown codes.
 */
#include "weighing/rules/stock/soil.h"

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/grond_lot.h"
#include "schema/grond_loten.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/verwerker_producten.h"
#include "schema/weeg.h"

namespace quendral {

LotAvailability Grond_lot_beschikbaar(const QString& lot)
{
    const Grond_lot start = find(Grond_lot::code, lot).value_or(Grond_lot());
    Decimal incoming, outgoing;
    for (const Weeg& wg : Cursor(Weeg::grondlot).range(lot)) {
        if (wg.wg_soort == Soort::Aanvoer)
            incoming += wg.wg_netto;
        else if (wg.wg_soort == Soort::Afvoer)
            outgoing += wg.wg_netto;
    }
    // Lots are kept in tonnes and weighings in kg. A lot of 500 with 120000 kg out leaves 380;
    // under versie_morandeel, 20000 kg in and a gl_aftrek of 5 make that 395.
    Decimal tonnes = start.gl_hoeveelheid - outgoing / 1000;
    if (sysvar.versie_morandeel)
        tonnes += incoming / 1000 - start.gl_aftrek;
    return {tonnes.rounded(2), start.gl_locatie};
}

QString GrondLotDetailcode(const QString& soilProject, const QString& lot)
{
    return find(Grond_loten::code, soilProject, lot).value_or(Grond_loten()).glt_code;
}

QString SamenvoegProjectInfo(const QString& mergeProject, const QString& storagePlace)
{
    using Project = Grond_samenvoegproject;
    using StoragePlace = Grond_samenvoegproject_stockageplaatsen;
    // The " / " is there even when neither row is found, so the result cannot be tested for
    // emptiness.
    return find(Project::code, mergeProject).value_or(Project()).gs_omschrijving.trimmed() + " / " +
           find(StoragePlace::code, mergeProject, storagePlace).value_or(StoragePlace()).gss_stockageplaats.trimmed();
}

QString verwerkingswijze(int soort, const QString& processor, const QString& product)
{
    // Two or more rows leave the method undecided, and give empty text just as none does.
    const auto listed = Cursor(Verwerker_producten::code).range(Key(soort, processor, product)).all();
    return listed.size() == 1 ? listed.front().vwp_verwerkingswijze : QString();
}

} // namespace quendral

/*
 * Chooses the lookup, caption and field of an input by the kind of weighing, the party or the
 * site's settings, and keeps the transport surcharge in step with delivery. The pointAt functions
 * change an existing input in place, so they have to be called again when the kind or party
 * changes.
 */
#include "weighing/inputs/kind_inputs.h"
#include "masterdata/form_names.h"

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/info2.h"
#include "schema/info_bestand1.h"
#include "schema/info_bestand2.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/silo.h"
#include "schema/weeg.h"
#include "schema/weeg_toeslag.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/pricing.h"

namespace quendral {

const Lookup& productLookup(int soort)
{
    // Any other kind, also the "all kinds" value of the filters, gets the general product file.
    return soort == Soort::Aanvoer ? Praanv::lookup : soort == Soort::Afvoer ? Prafvoer::lookup : Produkt::lookup;
}

const Lookup& infoFile1()
{
    // The silo setting wins when both settings are on.
    return sysvar.weeg_scherm_infobestand1_silo      ? Silo::lookup
           : sysvar.weeg_scherm_infobestand1_toeslag ? Weeg_toeslag::lookup
                                                     : Info_bestand1::lookup;
}

const Lookup& infoFile2()
{
    return sysvar.weeg_scherm_infobestand2_toeslag ? Weeg_toeslag::lookup : Info_bestand2::lookup;
}

QStringList productInfos()
{
    QStringList texts;
    for (const Info2& info : Cursor(Info2::code))
        texts << upperCase(info.nf2_oms);
    // Sorted after the conversion to upper case, so the original case has no influence on the
    // order. Equal texts stay in the list more than once.
    texts.sort();
    return texts;
}

void pointAtParty(tmqkeyinput& key, Party party, Weeg& wg)
{
    const bool isCustomer = party == Party::Customer;
    key.setCaption(isCustomer ? sysvar.weeg_scherm_klant : sysvar.weeg_scherm_leverancier);
    key.setLookup(isCustomer ? Klpx::lookup : Lvpx::lookup);
    key.rebind(isCustomer ? wg.wg_klt : wg.wg_lev);
}

void pointAtSite(tmqkeyinput& key, Weeg& wg)
{
    // Every role except Destination counts as origin, so a kind without a clear role still gets a
    // working input.
    const bool isOrigin = siteRoleOf(wg.wg_soort) != SiteRole::Destination;
    key.setCaption(isOrigin ? sysvar.weeg_scherm_herkomst : sysvar.weeg_scherm_bestemming);
    key.setLookup(isOrigin ? Herkomst::lookup : Bestem::lookup);
    key.opzform(isOrigin ? forms::herkomst_search : forms::bestemming_search);
    key.rebind(isOrigin ? wg.wg_herkomst : wg.wg_bestem);
}

bool transport_toeslag_invullen(Weeg& wg)
{
    if (!sysvar.weeg_scherm_infobestand1_toeslag)
        return false;
    const QString missing = fillTransportSurcharge(wg);
    if (!missing.isEmpty())
        Dsp_Message(missing, MessageKind::Error);
    return missing.isEmpty();
}

void followDelivery(Weeg& wg)
{
    // Without this return, transport_toeslag_invullen() would answer false at a site without
    // surcharges and undo every delivery.
    if (!sysvar.weeg_scherm_infobestand1_toeslag)
        return;
    // The flag takes over the outcome: a surcharge that cannot be filled in turns delivered back
    // to false, after the message has been shown.
    if (wg.wg_geleverd)
        wg.wg_geleverd = transport_toeslag_invullen(wg);
    else
        wg.wg_info_code1.clear();
}

} // namespace quendral

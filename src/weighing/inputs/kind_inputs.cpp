#include "weighing/inputs/kind_inputs.h"

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/info2.h"
#include "schema/weeg.h"
#include "ui/key/lookups.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/pricing.h"

namespace quendral {

const Lookup& productLookup(int soort)
{
    return soort == Soort::Aanvoer ? lookups::aanvoer : soort == Soort::Afvoer ? lookups::afvoer : lookups::produkt;
}

const Lookup& infoFile1()
{
    return sysvar.weeg_scherm_infobestand1_silo      ? lookups::silo
           : sysvar.weeg_scherm_infobestand1_toeslag ? lookups::toeslag
                                                     : lookups::infobestand1;
}

const Lookup& infoFile2()
{
    return sysvar.weeg_scherm_infobestand2_toeslag ? lookups::toeslag : lookups::infobestand2;
}

QStringList productInfos()
{
    QStringList texts;
    for (const Info2& info : Cursor(Info2::code))
        texts << upperCase(info.nf2_oms);
    texts.sort();
    return texts;
}

void pointAtParty(tmqkeyinput& key, Party party, Weeg& wg)
{
    const bool isCustomer = party == Party::Customer;
    key.setCaption(isCustomer ? sysvar.weeg_scherm_klant : sysvar.weeg_scherm_leverancier);
    key.setLookup(isCustomer ? lookups::klant : lookups::leverancier);
    key.rebind(isCustomer ? wg.wg_klt : wg.wg_lev);
}

void pointAtSite(tmqkeyinput& key, Weeg& wg)
{
    const bool isOrigin = siteRoleOf(wg.wg_soort) != SiteRole::Destination;
    key.setCaption(isOrigin ? sysvar.weeg_scherm_herkomst : sysvar.weeg_scherm_bestemming);
    key.setLookup(isOrigin ? lookups::herkomst : lookups::bestemming);
    key.opzform(isOrigin ? "herkomst_search" : "bestemming_search");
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
    if (!sysvar.weeg_scherm_infobestand1_toeslag)
        return;
    if (wg.wg_geleverd)
        wg.wg_geleverd = transport_toeslag_invullen(wg);
    else
        wg.wg_info_code1.clear();
}

} // namespace quendral

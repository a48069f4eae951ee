/*
 * Tells which parties and sites a weighing concerns, from the codes it carries. Origins and
 * destinations live in different tables, so both are first brought into one trimmed Site, from
 * which the address texts are built. A code that is not found leads to empty text and not to an
 * error. Only WeegQernaInit() changes the weighing, and it leaves storing to its caller.
 */
#include "weighing/rules/records/parties.h"

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/weeg.h"
#include "weighing/rules/records/row_of.h"

namespace quendral {
namespace {

struct Site {
    QString name, street, town, information;
};

/// The post code's padding is all that separates it from the town.
QString townOf(const Record& site, Operand postCode, const QString& town)
{
    return (site.getPadded(*postCode.field).text() + town).trimmed();
}

std::optional<Site> siteOf(const Weeg& wg, SiteRole role)
{
    // The role is tested before the lookup, so only the table of that role is read.
    if (const auto hk = role == SiteRole::Origin ? find(Herkomst::code, wg.wg_herkomst) : std::nullopt)
        return Site{hk->hk_werf.trimmed(), hk->hk_straat.trimmed(), townOf(*hk, &Herkomst::hk_pnr, hk->hk_wpl),
                    hk->hk_info.trimmed()};
    if (const auto bs = role == SiteRole::Destination ? find(Bestem::code, wg.wg_bestem) : std::nullopt)
        return Site{bs->bs_werf.trimmed(), bs->bs_straat.trimmed(), townOf(*bs, &Bestem::bs_pnr, bs->bs_wpl),
                    bs->bs_info.trimmed()};
    return std::nullopt;
}

QString composedAddress(const Site& site, const QString& separator)
{
    QString address = LowerHL(site.name);
    for (const QString& part : {LowerHL(site.street), site.town})
        address += address.isEmpty() ? part : separator + part;
    // With "," as separator, a site that has only a name arrives here as "Name,,", which is why
    // this is a loop and not a single chop.
    while (address.endsWith(u','))
        address.chop(1);
    return address;
}

} // namespace

bool incomingPartyIsCustomer()
{
    return sysvar.weeg_scherm_N_klantleverancier[Soort::Aanvoer].trimmed() == "K";
}

bool QernaVersieVar(int soort, Party party)
{
    // Comparing the two conditions makes exactly one party true: the customer when any of these
    // settings is on, else the supplier.
    if (soort == Soort::Aanvoer)
        return (party == Party::Customer) == (sysvar.qernaklav || sysvar.qernaklavaf || sysvar.qernam3);
    // Outgoing weighings look at qernaklav alone, and the other way round: on gives the supplier,
    // off the customer.
    return soort == Soort::Afvoer && (party == Party::Supplier) == sysvar.qernaklav;
}

QString customerName(const QString& code)
{
    return rowOf<Klpx>(code).kl_nam;
}

QString supplierName(const QString& code)
{
    return rowOf<Lvpx>(code).lv_nam;
}

void KlantWeegInfo(const QString& customer)
{
    if (const auto found = find(Klpx::code, customer); found && !isBlank(found->kl_weeginfo))
        Dsp_Message(found->kl_weeginfo);
}

void WeegQernaInit(Weeg& wg)
{
    wg.wg_klt = wg.wg_klnam = wg.wg_lev = wg.wg_lvnam = QString();
    wg.wg_herkomst = wg.wg_hkwerf = wg.wg_bestem = wg.wg_bswerf = QString();
}

QString Werf(const Weeg& wg, SiteInfo info)
{
    const bool ofOrigin = wg.wg_soort == Soort::Aanvoer || (wg.wg_soort > Soort::Afvoer && !isBlank(wg.wg_herkomst));
    const auto site = siteOf(wg, ofOrigin ? SiteRole::Origin : SiteRole::Destination);
    // A kind below Aanvoer gets no text, even if its destination code is filled and siteOf() found
    // a row.
    if (!site || wg.wg_soort < Soort::Aanvoer)
        return {};
    switch (info) {
    case SiteInfo::Name: return site->name;
    case SiteInfo::Street: return site->street;
    case SiteInfo::Town: return site->town;
    case SiteInfo::Address: return composedAddress(*site, ofOrigin ? ", " : ",");
    case SiteInfo::Information: return site->information;
    }
    return {};
}

QString WerfAdres(const Weeg& wg, SiteRole role)
{
    const Site site = siteOf(wg, role).value_or(Site());
    QStringList parts{site.name, site.street, site.town};
    // Empty parts must go before the join, so that a site without a street gives "Name, Town" with
    // a single separator.
    parts.removeAll(QString());
    const QString address = parts.join(", ");
    return LowerHL(address.endsWith(u',') ? address.chopped(1) : address);
}

} // namespace quendral

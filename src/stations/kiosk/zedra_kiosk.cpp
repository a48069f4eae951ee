/*
 * Holds the terminal's rules apart from its windows: it looks up badges, sites and products, and
 * keeps the result in a ZedraChoices that the caller owns. identifyZedra() comes first, since it
 * resets the choices and sets the language in which later refusals are worded. input() then checks
 * one code at a time, and UpdateRecord() finally copies everything into the weighing record. The
 * list functions apply the same filters as input(), so that what is offered is also accepted.
 */
#include "stations/kiosk/zedra_kiosk.h"

#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"

namespace quendral {
namespace {

/// A site is taken when the terminal offers it, and it is a supplier's when chosen from the list, else the
/// customer's own when typed.
template <class Site>
void takeSite(ZedraChoices& choices, const std::optional<Site>& site, bool fromList, bool Site::*touchdisplay,
              bool Site::*leverancier, QString Site::*werf, QString& code, QString& name, const QString& typed)
{
    // Besides being offered, the site must match the way it was entered. A supplier's code typed
    // by hand has `leverancier` true but `fromList` false, and is refused like an unknown one.
    // Despite its name, `typed` also carries a code picked from the list.
    if (site && (*site).*touchdisplay && (*site).*leverancier == fromList) {
        code = typed;
        name = (*site).*werf;
    } else {
        // The empty code keeps Ok disabled on the page, while the name tells the driver why.
        code.clear();
        name = zedraText(choices, "Werfcode ongeldig", "Chantier pas correct");
    }
}

// The member pointers let origins and destinations share one query. Both flags must be true, which
// is what takeSite() demands of a code from the list.
template <class Site>
QList<KioskButton> sitesOf(IndexOf<Site> byName, bool Site::*touchdisplay, bool Site::*leverancier, QString Site::*code,
                           QString Site::*werf, QString Site::*straat)
{
    QList<KioskButton> sites;
    for (const Site& site : Cursor<Site>(byName).where(col(touchdisplay) == true && col(leverancier) == true).all())
        sites.append({(site.*werf).trimmed() + " - " + (site.*straat).trimmed(), (site.*code).trimmed()});
    return sites;
}

} // namespace

QString zedraText(const ZedraChoices& choices, const char* dutch, const char* french)
{
    // An empty language also gives French, as it is before the first identification.
    return QString::fromUtf8(choices.sel_taal == "N" ? dutch : french);
}

ZedraIdentification identifyZedra(ZedraChoices& choices, const QString& plate, const QString& language)
{
    // The form's "1-abc-234" with its trailing spaces becomes "1-ABC-234", so case and padding
    // play no part in the search.
    const QString typed = trimRight(plate.toUpper());
    // An empty entry is not searched for, as it could match a badge without a plate.
    const auto card = typed.isEmpty() ? std::nullopt : find(Badges::nrplaat, typed);
    if (!card)
        return {.error = "Identification pas trouvé"};
    if (card->bd_toestand == Toestand::Free)
        return {.error = "Badge pas activé"};
    // Wipes all that the previous driver chose. It comes after the checks, so a refused plate
    // leaves the choices untouched.
    choices = {.sel_badge = card->bd_badgenr};
    const auto open = find(Weeg2::badgedat, card->bd_badgenr, today());
    if (!open) {
        choices.sel_taal = language;
        return {.next = ZedraPage::Direction};
    }
    // The open weighing fills every choice, so the driver can go straight to the summary without
    // choosing again.
    choices.sel_taal = open->wg_taal;
    choices.sel_soort = open->wg_soort;
    choices.sel_prod = open->wg_prod;
    choices.sel_prodnam = open->wg_prnam;
    choices.sel_herkomst = open->wg_herkomst;
    choices.sel_herkomstwerf = open->wg_hkwerf;
    choices.sel_bestem = open->wg_bestem;
    choices.sel_bestemwerf = open->wg_bswerf;
    switch (open->wg_soort) {
    case Soort::Aanvoer: return {.next = ZedraPage::IncomingSummary};
    case Soort::Afvoer: return {.next = ZedraPage::OutgoingSummary};
    // Any other kind has no summary here: the driver stays on the identification page, without a
    // message.
    default: return {};
    }
}

std::optional<QString> input(ZedraChoices& choices, ZedraInput kind, const QString& code)
{
    switch (kind) {
    case ZedraInput::SupplierOrigin:
    case ZedraInput::SiteOrigin:
        // The comparison tells takeSite() whether the code came from the list or the keyboard.
        takeSite(choices, find(Herkomst::code, code), kind == ZedraInput::SupplierOrigin, &Herkomst::hk_touchdisplay,
                 &Herkomst::hk_leverancier, &Herkomst::hk_werf, choices.sel_herkomst, choices.sel_herkomstwerf, code);
        break;
    case ZedraInput::SupplierDestination:
    case ZedraInput::SiteDestination:
        takeSite(choices, find(Bestem::code, code), kind == ZedraInput::SupplierDestination, &Bestem::bs_touchdisplay,
                 &Bestem::bs_leverancier, &Bestem::bs_werf, choices.sel_bestem, choices.sel_bestemwerf, code);
        break;
    case ZedraInput::IncomingProduct: {
        // The code stands, found or not: a weighing may go without a product.
        choices.sel_prod = code;
        const auto product = find(Praanv::code, code);
        // The only path that returns a text for a message box; the other refusals are written into
        // the names.
        if (!product)
            return QString("#Error : produkt ongeledig");
        choices.sel_prodnam = product->av_oms;
        break;
    }
    case ZedraInput::OutgoingProduct:
    case ZedraInput::PlantProduct: {
        const auto product = find(Prafvoer::code, trimRight(code));
        // The concrete flag must agree with the way of entry: a typed code must be a concrete
        // product, a listed one must not. An ordinary product typed by hand is thus refused.
        if (product && product->av_beton == (kind == ZedraInput::PlantProduct)) {
            choices.sel_prod = trimRight(code);
            choices.sel_prodnam = product->av_oms;
        } else {
            choices.sel_prod.clear();
            choices.sel_prodnam = zedraText(choices, "Produktcode ongeldig", "Produit pas correct");
        }
        break;
    }
    }
    return std::nullopt;
}

QList<KioskButton> zedraIncomingProducts()
{
    QList<KioskButton> products;
    for (const Praanv& product : Cursor(Praanv::oms).all())
        products.append({product.av_oms.trimmed(), product.av_code.trimmed()});
    return products;
}

QList<KioskButton> zedraOutgoingProducts()
{
    QList<KioskButton> products;
    // The counterpart of the check in input(), which refuses concrete products for
    // OutgoingProduct.
    for (const Prafvoer& product : Cursor(Prafvoer::oms).where(col(&Prafvoer::av_beton) == false).all())
        products.append({product.av_oms.trimmed(), product.av_code.trimmed()});
    return products;
}

QList<KioskButton> zedraSites(bool origin)
{
    return origin ? sitesOf(Herkomst::naam, &Herkomst::hk_touchdisplay, &Herkomst::hk_leverancier, &Herkomst::hk_code,
                            &Herkomst::hk_werf, &Herkomst::hk_straat)
                  : sitesOf(Bestem::naam, &Bestem::bs_touchdisplay, &Bestem::bs_leverancier, &Bestem::bs_code,
                            &Bestem::bs_werf, &Bestem::bs_straat);
}

void UpdateRecord(const ZedraChoices& choices, Weeg& wg)
{
    // All eight fields are written whatever the direction, so a new incoming weighing also gets an
    // empty destination. The badge is not among them; it travels in KioskTurn.
    wg.wg_soort = choices.sel_soort;
    wg.wg_taal = choices.sel_taal;
    wg.wg_prod = choices.sel_prod;
    wg.wg_prnam = choices.sel_prodnam;
    wg.wg_herkomst = choices.sel_herkomst;
    wg.wg_hkwerf = choices.sel_herkomstwerf;
    wg.wg_bestem = choices.sel_bestem;
    wg.wg_bswerf = choices.sel_bestemwerf;
}

} // namespace quendral

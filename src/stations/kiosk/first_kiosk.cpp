/*
 * Turns a badge card, the driver's picks and the tables behind them into one FirstKioskChoices,
 * and that into a weighing record. firstKioskVisit begins the choices, and resumeFirstKiosk
 * overwrites them when the badge has a Weeg2 row of today. The lists lean on what was set before:
 * the products on the kind, the sites on the card's code. The functions keep no state between
 * calls, so the struct passed in carries the whole visit. UpdateRecord comes last, because it
 * copies whatever the struct holds at that moment, blanks included.
 */
#include "stations/kiosk/first_kiosk.h"

#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "schema/badgeloc.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"

namespace quendral {
namespace {

/// What a site list's button shows: the site and its street.
template <class Site>
KioskButton siteButton(const Site& site, QString Site::*werf, QString Site::*straat, const QString& code)
{
    // Both parts are trimmed, so "Werf A  " and "Kaai 3 " give "Werf A / Kaai 3".
    return {(site.*werf).trimmed() + " / " + (site.*straat).trimmed(), code};
}

// The member pointers let one body serve Herkomst and Bestem, whose columns have different names.
template <class Site>
QList<KioskButton> sitesOf(const FirstKioskChoices& choices, const QString& type, IndexOf<Site> byCode,
                           QString Site::*code, QString Site::*werf, QString Site::*straat)
{
    QList<KioskButton> sites;
    for (const Badgeloc& allowed :
         Cursor<Badgeloc>()
             .where(col(&Badgeloc::bl_type) == type && col(&Badgeloc::bl_badge) == choices.BadgeCode)
             .all()) {
        // An allowed location without a site row is skipped. When that leaves nothing, the card
        // counts as one that names no sites and gets the full list below.
        if (const auto site = find(byCode, allowed.bl_locatie))
            sites.append(siteButton(*site, werf, straat, allowed.bl_locatie.trimmed()));
    }
    if (sites.isEmpty()) {
        for (const Site& site : Cursor<Site>().all())
            sites.append(siteButton(site, werf, straat, (site.*code).trimmed()));
    }
    return sites;
}

// The index passed in decides the order of the buttons; the member pointers bridge av_code and
// pro_cod.
template <class Product>
QList<KioskButton> productsOf(IndexOf<Product> byName, QString Product::*code, QString Product::*name)
{
    QList<KioskButton> products;
    for (const Product& product : Cursor<Product>(byName).all())
        products.append({(product.*name).trimmed(), (product.*code).trimmed()});
    return products;
}

} // namespace

FirstKioskChoices firstKioskVisit(const Badges& card)
{
    // Two keys of the card are kept: the number finds an open weighing, the code finds the allowed
    // sites. The kind, product and sites start empty.
    return {.Badge = card.bd_badgenr.trimmed(), .BadgeCode = card.bd_code.trimmed(), .BadgeNaam = card.bd_info0};
}

bool resumeFirstKiosk(FirstKioskChoices& choices)
{
    // The date is part of the key, so an open weighing of yesterday is not taken up. On a miss the
    // choices stay as they were.
    const auto open = find(Weeg2::badgedat, choices.Badge, today());
    if (!open)
        return false;
    switch (open->wg_soort) {
    case Soort::Aanvoer: choices.type = FirstKioskKind::Incoming; break;
    case Soort::Afvoer: choices.type = FirstKioskKind::Outgoing; break;
    case Soort::Intern: choices.type = FirstKioskKind::Internal; break;
    // With an empty kind UpdateRecord matches no entry and leaves the record's own kind in place.
    default: choices.type.clear(); break;
    }
    choices.Produkt = open->wg_prod;
    choices.ProduktNaam = open->wg_prnam;
    choices.Herkomst = open->wg_herkomst;
    choices.hkwerf = open->wg_hkwerf;
    choices.Bestem = open->wg_bestem;
    choices.bswerf = open->wg_bswerf;
    return true;
}

QList<KioskButton> firstKioskProducts(const QString& type)
{
    if (type == FirstKioskKind::Incoming)
        return productsOf<Praanv>(Praanv::oms, &Praanv::av_code, &Praanv::av_oms);
    if (type == FirstKioskKind::Outgoing)
        return productsOf<Prafvoer>(Prafvoer::oms, &Prafvoer::av_code, &Prafvoer::av_oms);
    if (type == FirstKioskKind::Internal)
        return productsOf<Produkt>(Produkt::naam, &Produkt::pro_cod, &Produkt::pro_naam);
    return {};
}

void chooseFirstKioskProduct(FirstKioskChoices& choices, const QString& code)
{
    // The code is kept in capitals even when no product has it: "zand" becomes "ZAND". The name is
    // cleared first, or the previous product's name would stand beside the new code.
    choices.Produkt = code.toUpper();
    choices.ProduktNaam.clear();
    if (choices.type == FirstKioskKind::Incoming) {
        if (const auto product = find(Praanv::code, choices.Produkt))
            choices.ProduktNaam = product->av_oms;
    } else if (choices.type == FirstKioskKind::Outgoing) {
        if (const auto product = find(Prafvoer::code, choices.Produkt))
            choices.ProduktNaam = product->av_oms;
    } else if (const auto product = find(Produkt::code, choices.Produkt)) {
        choices.ProduktNaam = product->pro_naam;
    }
}

QList<KioskButton> firstKioskSites(const FirstKioskChoices& choices, bool origin)
{
    return origin ? sitesOf(choices, "H", Herkomst::code, &Herkomst::hk_code, &Herkomst::hk_werf, &Herkomst::hk_straat)
                  : sitesOf(choices, "B", Bestem::code, &Bestem::bs_code, &Bestem::bs_werf, &Bestem::bs_straat);
}

void chooseFirstKioskSite(FirstKioskChoices& choices, bool origin, const QString& code)
{
    // The site code is stored as it comes, without the capitals that a product code gets.
    if (origin) {
        choices.Herkomst = code;
        const auto site = find(Herkomst::code, code);
        choices.hkwerf = site ? site->hk_werf : QString();
    } else {
        choices.Bestem = code;
        const auto site = find(Bestem::code, code);
        choices.bswerf = site ? site->bs_werf : QString();
    }
}

void UpdateRecord(const FirstKioskChoices& choices, Weeg& wg)
{
    // The entries hold references to the constants and the settings, which outlive the loop.
    struct ByKind {
        const QString& type;
        int soort;
        const QString& printer;
        const QString& layout;
    };
    for (const ByKind& kind : {ByKind{FirstKioskKind::Incoming, Soort::Aanvoer, sysvar.prtaanvoer, sysvar.tkaanvoer},
                               ByKind{FirstKioskKind::Outgoing, Soort::Afvoer, sysvar.prtafvoer, sysvar.tkafvoer},
                               ByKind{FirstKioskKind::Internal, Soort::Intern, sysvar.prtintern, sysvar.tkintern}}) {
        // The three kinds differ, so at most one entry gets past this line.
        if (choices.type != kind.type)
            continue;
        wg.wg_soort = kind.soort;
        // With this setting off, the printer and layout that the record already has stay.
        if (sysvar.prtwgtype) {
            wg.wg_printer = kind.printer;
            wg.wg_layout = kind.layout;
        }
    }
    wg.wg_prod = choices.Produkt;
    wg.wg_prnam = choices.ProduktNaam;
    wg.wg_herkomst = choices.Herkomst;
    wg.wg_hkwerf = choices.hkwerf;
    wg.wg_bestem = choices.Bestem;
    wg.wg_bswerf = choices.bswerf;
}

} // namespace quendral

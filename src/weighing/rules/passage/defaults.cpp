/*
 * Fills the fields of a weighing from settings, the vehicle, an earlier weighing, a soil project
 * or a concrete order. Each source has its own rule for what it overwrites: some values go in
 * regardless, some only when they are filled, and some only into an empty field. Most functions
 * set codes alone, so fillNames() and fillSiteNames() must follow once the codes are final; the
 * soil project functions call them themselves. Only makeCustomerTransporter() writes to the
 * database.
 */
#include "weighing/rules/passage/defaults.h"

#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/order_beton.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/row_of.h"
#include "weighing/rules/tickets/print_settings.h"

namespace quendral {

void takeIfFilled(QString& field, const QString& value)
{
    if (!value.isEmpty())
        field = value;
}

std::optional<Party> partyOf(int soort)
{
    // Any letter but K and L, or none, means that this kind has no party of its own.
    const QString letter = sysvar.weeg_scherm_N_klantleverancier.value(soort).trimmed();
    if (letter == "K")
        return Party::Customer;
    return letter == "L" ? std::optional(Party::Supplier) : std::nullopt;
}

std::optional<SiteRole> siteRoleOf(int soort)
{
    // The first two kinds have a fixed role; the settings choose the role of the third and fourth.
    const Series<QString, 4> letters{{"H", "B", sysvar.weeg_scherm_3_werf, sysvar.weeg_scherm_4_werf}};
    const QString letter = letters.value(soort).trimmed();
    if (letter == "H")
        return SiteRole::Origin;
    return letter == "B" ? std::optional(SiteRole::Destination) : std::nullopt;
}

bool isKind(int soort)
{
    return soort >= Soort::Aanvoer && soort <= Soort::Derden;
}

QString standardPrintSetting()
{
    // The last filled setting wins: with "A", then an empty one, then "C", the result is "C";
    // without "C" it is "A".
    QString setting = sysvar.newinstprtstd.trimmed();
    takeIfFilled(setting, sysvar.__weeg_afdrukiinstelling_lokaal.trimmed());
    takeIfFilled(setting, sysvar.__weegnetwerk_printerset.trimmed());
    return setting;
}

void startWeighing(Weeg& wg)
{
    wg.wg_datum = today();
    wg.wg_status = WeegStatus::Open;
    wg.wg_type = WeegType::First;
    wg.wg_taal = appl.taal;
    wg.wg_operator = appl.user;
    wg.wg_afd = sysvar.afdeling;
    // A value outside the known kinds leaves the kind of the weighing as it was.
    if (isKind(ms_weegsoort))
        wg.wg_soort = ms_weegsoort;
}

void clearKindInputs(Weeg& wg)
{
    // Codes and their names are cleared together, so that no name stays behind for a code that is
    // gone. The transporter, number plate and `wg_info4` are kept.
    for (QString* input : {&wg.wg_info1, &wg.wg_info2, &wg.wg_info3, &wg.wg_info5, &wg.wg_info5b, &wg.wg_info6,
                           &wg.wg_info7, &wg.wg_info7b, &wg.wg_infocod3, &wg.wg_info4cod, &wg.wg_klt, &wg.wg_klnam,
                           &wg.wg_lev, &wg.wg_lvnam, &wg.wg_prod, &wg.wg_prnam, &wg.wg_grond})
        input->clear();
}

void clearSites(Weeg& wg)
{
    for (QString* input : {&wg.wg_herkomst, &wg.wg_hkwerf, &wg.wg_bestem, &wg.wg_bswerf})
        input->clear();
}

void fillNames(Weeg& wg)
{
    // The names are replaced regardless, so a name typed by hand is lost and an empty transporter
    // code clears the transporter's name.
    wg.wg_klnam = customerName(wg.wg_klt);
    wg.wg_lvnam = supplierName(wg.wg_lev);
    wg.wg_prnam = productOf(wg).av_oms;
    wg.wg_trnam = rowOf<Transp>(wg.wg_trsp).tr_naam;
}

void fillSiteNames(Weeg& wg)
{
    wg.wg_hkwerf = rowOf<Herkomst>(wg.wg_herkomst).hk_werf;
    wg.wg_bswerf = rowOf<Bestem>(wg.wg_bestem).bs_werf;
}

void takeVehicleDefaults(Weeg& wg, const Tarra& vehicle, std::optional<Party> party)
{
    takeIfFilled(wg.wg_instprt, vehicle.tar_instprt);
    // The driver is replaced even by an empty code, whereas the print setting above keeps its
    // value and the party below is only filled in when it is still empty.
    wg.wg_chauffeur = vehicle.tar_chauffeur_code;
    if (party == Party::Customer && wg.wg_klt.isEmpty())
        wg.wg_klt = vehicle.tar_klt;
    if (party == Party::Supplier && wg.wg_lev.isEmpty())
        wg.wg_lev = vehicle.tar_leverancier;
    // The transporter of a soil project goes before the vehicle's.
    if (wg.wg_grond.isEmpty() || wg.wg_trsp.isEmpty())
        wg.wg_trsp = vehicle.tar_trsp;
}

void takeOverLastWeighing(Weeg& wg)
{
    // Needs the plate and the kind to be set already: it looks at completed weighings of this
    // plate and takes the last one of the same kind.
    const std::optional<Weeg> last = Cursor(Weeg::plaat)
                                         .range({WeegStatus::Complete, wg.wg_nrplaat})
                                         .where(col(&Weeg::wg_soort) == wg.wg_soort)
                                         .lastRecord();
    if (!last)
        return;
    // All these codes are taken over, empty ones too, so what was entered before doesn't mix with
    // the earlier load.
    for (QString Weeg::*code : {&Weeg::wg_grond, &Weeg::wg_klt, &Weeg::wg_lev, &Weeg::wg_prod, &Weeg::wg_herkomst,
                                &Weeg::wg_bestem, &Weeg::wg_trsp})
        wg.*code = *last.*code;
}

// The weighing's own kind decides the site and the product, while `linesOfKind` decides which
// information lines are taken; the two may differ. For kinds other than incoming and outgoing,
// site and product stay as they were.
void takeSoilProjectLoad(Weeg& wg, const Grond& project, std::optional<Party> party, int linesOfKind)
{
    if (party == Party::Customer)
        wg.wg_klt = project.gr_klt;
    if (party == Party::Supplier)
        wg.wg_lev = project.gr_lev;
    if (wg.wg_soort == Soort::Aanvoer) {
        wg.wg_herkomst = project.gr_herkomst;
        wg.wg_prod = project.gr_praanv;
    } else if (wg.wg_soort == Soort::Afvoer) {
        wg.wg_bestem = project.gr_bestem;
        wg.wg_prod = project.gr_prafv;
    }
    if (const bool incoming = linesOfKind == Soort::Aanvoer; incoming || linesOfKind == Soort::Afvoer) {
        takeIfFilled(wg.wg_info1, incoming ? project.gr_avinfo1 : project.gr_afinfo1);
        takeIfFilled(wg.wg_info2, incoming ? project.gr_avinfo2 : project.gr_afinfo2);
    }
    wg.wg_info4 = project.gr_prinfoav;
    takeIfFilled(wg.wg_trsp, project.gr_transp);
    // Must come after the codes above, since the names are looked up from them.
    fillNames(wg);
    fillSiteNames(wg);
}

void takeSoilProject(Weeg& wg, const Grond& project, std::optional<Party> party)
{
    // The project's load goes first, so setPrt() below gets the weighing with the project's codes
    // in it.
    takeSoilProjectLoad(wg, project, party, wg.wg_soort);
    if (!project.gr_instprt.isEmpty()) {
        wg.wg_instprt = project.gr_instprt;
        setPrt(wg.wg_instprt, wg);
    }
    if (wg.wg_nrplaat.isEmpty())
        wg.wg_nrplaat = project.gr_nrplaat;
}

void takeConcreteOrder(Weeg& wg, const Order_beton& order)
{
    // An order is for outgoing goods, so the kind changes with it. Customer, product and
    // destination are replaced even by empty codes.
    wg.wg_soort = Soort::Afvoer;
    wg.wg_klt = order.od_klt;
    wg.wg_prod = order.od_produkt;
    wg.wg_bestem = order.od_bestemming;
    takeIfFilled(wg.wg_instprt, order.od_instprt);
}

void makeCustomerTransporter(const QString& customer)
{
    // The transporter gets the customer's own code. One that exists is left alone, so later
    // changes to the customer's name or address don't reach it here.
    if (exists(Transp::code, customer))
        return;
    const Klpx kl = rowOf<Klpx>(customer);
    Transp tr;
    tr.tr_cod = customer;
    tr.tr_naam = kl.kl_nam;
    tr.tr_straat = kl.kl_str;
    tr.tr_pnr = kl.kl_pnr;
    tr.tr_wpl = kl.kl_wpl;
    insert(tr);
}

} // namespace quendral

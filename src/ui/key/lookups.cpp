#include "ui/key/lookups.h"

#include "platform/db/errors.h"
#include "schema/aanduid.h"
#include "schema/badgepar.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/bwpx.h"
#include "schema/chauffeur.h"
#include "schema/containers.h"
#include "schema/f_ehpx.h"
#include "schema/factuur_toeslagen.h"
#include "schema/firma.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/herkomst.h"
#include "schema/info1.h"
#include "schema/info2.h"
#include "schema/info4.h"
#include "schema/info_bestand1.h"
#include "schema/info_bestand2.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/laadmax.h"
#include "schema/ldpx.h"
#include "schema/locaties.h"
#include "schema/ltpx.h"
#include "schema/lvpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/order_beton.h"
#include "schema/orders.h"
#include "schema/popx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/prdriver.h"
#include "schema/printers.h"
#include "schema/produkt.h"
#include "schema/produkt_berekening.h"
#include "schema/produkt_categorie.h"
#include "schema/produkt_recept.h"
#include "schema/produkt_selecties.h"
#include "schema/produkt_voorwaarden.h"
#include "schema/prttkt.h"
#include "schema/rkpx.h"
#include "schema/sector.h"
#include "schema/silo.h"
#include "schema/stroom.h"
#include "schema/taal.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "schema/tickets.h"
#include "schema/titels.h"
#include "schema/touchscreen.h"
#include "schema/transp.h"
#include "schema/usergrp.h"
#include "schema/verwerker.h"
#include "schema/weeg_toeslag.h"

namespace quendral {

namespace {

constexpr bool padded = true;

std::vector<Lookup>& allLookups()
{
    static std::vector<Lookup> all;
    return all;
}

Lookup declare(Lookup lookup)
{
    return allLookups().emplace_back(std::move(lookup));
}

} // namespace

namespace lookups {

// Index, description, search form, data form, filter form, quick search, counter, padding.

const Lookup klant =
    declare({Klpx::code, &Klpx::kl_nam, "serklt", "klweeg", "filtklant", "klweeg_search2", "KLT", padded});
const Lookup leverancier =
    declare({Lvpx::code, &Lvpx::lv_nam, "serlev", "leveran", "filtlev", "leveran_search2", "LEV", padded});
const Lookup transporteur = declare({Transp::code, &Transp::tr_naam, "sertransp", "transp", "", "transp_search2"});
const Lookup verwerker =
    declare({Verwerker::code, &Verwerker::vw_naam, "verwerker_search", "verwerker", "", "", "", padded});
const Lookup firma = declare({Firma::code, &Firma::fi_naam, "firma_search", "firma", "", "", "FIR", padded});

const Lookup produkt = declare({Produkt::code, &Produkt::pro_naam, "serprod", "produkt", "", "produkt_search2"});
const Lookup aanvoer = declare({Praanv::code, &Praanv::av_oms, "seraanv", "aanvoer", "", "aanvoer_search2"});
const Lookup afvoer = declare({Prafvoer::code, &Prafvoer::av_oms, "serafv", "afvoer", "", "afvoer_search2"});
const Lookup stroom = declare({Stroom::code, &Stroom::st_oms, "serstroom", "stroom"});
const Lookup categorie = declare(
    {Produkt_categorie::code, &Produkt_categorie::pc_omschrijving, "produkt_categorie_search", "produkt_categorie"});
const Lookup selecties = declare({Produkt_selecties::code, {}, "produkt_selecties_search", "produkt_selecties"});
const Lookup recept = declare({Produkt_recept::code, {}, "produkt_recept_search", "produkt_recept"});
const Lookup voorwaarden = declare({Produkt_voorwaarden::code, &Produkt_voorwaarden::pv_omschrijving,
                                    "produkt_voorwaarden_search", "produkt_voorwaarden", "", "", "", padded});
const Lookup berekening = declare({Produkt_berekening::code, &Produkt_berekening::pb_omschrijving,
                                   "produkt_berekening_search", "produkt_berekening"});
const Lookup toeslag =
    declare({Weeg_toeslag::code, &Weeg_toeslag::wt_omschrijving, "weeg_toeslag_search", "weeg_toeslag"});
const Lookup factuurToeslag = declare(
    {Factuur_toeslagen::code, &Factuur_toeslagen::ft_omschrijving, "factuur_toeslagen_search", "factuur_toeslagen"});
const Lookup order = declare({Orders::code, &Orders::od_oms, "serorders", "", "", "", "", padded});
const Lookup betonOrder =
    declare({Order_beton::code, &Order_beton::od_klnaam, "order_beton_search", "order_beton", "", "", "", padded});

const Lookup herkomst =
    declare({Herkomst::code, &Herkomst::hk_werf, "serherk", "herkomst", "filthk", "herkomst_search2", "HKS", padded});
const Lookup bestemming =
    declare({Bestem::code, &Bestem::bs_werf, "serbestm", "bestem", "filterbs", "bestem_search2", "BSM", padded});
const Lookup silo = declare({Silo::code, &Silo::sl_oms, "sersilo", "silo", "", "", "SIL", padded});
const Lookup locatie = declare({Locaties::code, {}, "serlocaties", "locaties"});
const Lookup grond =
    declare({Grond::code, &Grond::gr_oms, "sergrond", "", "filtgr", "weeg_grond_search2", "GRD", padded});
const Lookup grondLot = declare({Grond_lot::code, &Grond_lot::gl_omschrijving, "grondrecyclage_lot_search",
                                 "grondrecyclage_lot", "", "grondrecyclage_lot_search2"});
const Lookup postnummer = declare({Popx::pocod, &Popx::po_nam, "serpnr", "postnrs"});
const Lookup sector = declare({Sector::code, &Sector::se_oms, "sersect", "sectors"});

const Lookup tarra = declare({Tarra::code, {}, "sertar", "tarra"});
const Lookup oplegger = declare({Tarra_oplegger::code, {}, "tarra_oplegger_search", "tarra_oplegger"});
const Lookup chauffeur = declare({Chauffeur::code, &Chauffeur::ch_naam, "chauffeur_search", "chauffeur"});
const Lookup container = declare({Containers::code, &Containers::con_oms, "containers_search", "containers"});
const Lookup laadmax = declare({Laadmax::code, &Laadmax::ln_land, "serlaadmax", "laadmax"});
const Lookup badge = declare({Badges::code, {}, "serbadges", "weeg_badgekaart", "", "", "BDG", padded});

const Lookup infobestand1 =
    declare({Info_bestand1::code, &Info_bestand1::ib1_omschrijving, "info_bestand1_search", "info_bestand1"});
const Lookup infobestand2 =
    declare({Info_bestand2::code, &Info_bestand2::ib2_omschrijving, "info_bestand2_search", "info_bestand2"});
const Lookup info1 = declare({Info1::code, &Info1::if1_info, "serinfo"});
const Lookup info2 = declare({Info2::code, &Info2::nf2_oms, "serinfo2", "info2"});
const Lookup info4 = declare({Info4::code, &Info4::nf4_oms, "serinfo4"});

const Lookup printer = declare({Printers::code, &Printers::prt_naam, "serprt", "printers", "", "", "PRT", padded});
const Lookup printerdriver =
    declare({Prdriver::code, &Prdriver::pd_name, "serprdr", "prdriver", "", "", "PRD", padded});
const Lookup ticket = declare({Tickets::code, &Tickets::tk_oms, "serptk", "tickets", "", "", "PTK", padded});
const Lookup afdrukinstelling = declare({Prttkt::code, &Prttkt::pt_naam, "sersetuptickets", "", "", "", "STK", padded});
const Lookup aanduider = declare({Aanduid::code, &Aanduid::ad_type, "seraand", "aanduid", "", "", "AAN", padded});
const Lookup badgetoestel =
    declare({Badgepar::code, &Badgepar::bp_oms, "serbadpar", "badgepar", "", "", "BPR", padded});
const Lookup touchscreen = declare({Touchscreen::code, &Touchscreen::ts_oms, "sertouchsc", "touchdisplays"});
const Lookup gebruikersgroep = declare({Usergrp::code, &Usergrp::ug_naam, "serusgrp", "usrgrp"});

const Lookup taal = declare({Taal::code, &Taal::tl_oms, "", "basis_taal", "", "", "TAL", padded});
const Lookup titel =
    declare({Titels::code, &Titels::ti_omn, "basis_titels_search", "basis_titels", "", "", "TIT", padded});
const Lookup leveringsvw =
    declare({Lwpx::code, &Lwpx::lw_oms, "basis_leveringsvw_search", "basis_leveringsvw", "", "", "LVW", padded});
const Lookup betalingsvw =
    declare({Bwpx::code, &Bwpx::bw_oms, "basis_betalingsvw_search", "basis_betalingsvw", "", "", "BVW", padded});
const Lookup klanttype =
    declare({Ktpx::code, &Ktpx::kt_oms, "basis_klanttypes_search", "basis_klanttypes", "", "", "KTY", padded});
const Lookup levtype =
    declare({Ltpx::code, &Ltpx::lt_oms, "basis_levtypes_search", "basis_levtypes", "", "", "LTY", padded});
const Lookup eenheid =
    declare({F_ehpx::code, &F_ehpx::eh_omn, "basis_eenheden_search", "basis_eenheden", "", "", "EHC", padded});
const Lookup land = declare({Ldpx::code, &Ldpx::ld_oms, "basis_landen_search", "basis_landen", "", "", "LND", padded});
const Lookup munt = declare({Mntpx::code, &Mntpx::mt_munt, "basis_munten_search", "", "", "", "", padded});
const Lookup rekening = declare({Rkpx::code, &Rkpx::rk_oms, "serimp", "impu"});

} // namespace lookups

Lookup lookupFor(const Table& table)
{
    for (const Lookup& lookup : allLookups()) {
        if (&lookup.table() == &table)
            return lookup;
    }
    if (table.indexes().empty())
        throw DbError("De tabel heeft geen index om codes op te zoeken\n" + table.name());
    return {table.primaryIndex() ? *table.primaryIndex() : table.indexes().front()};
}

} // namespace quendral

#include "ui/key/lookups.h"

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

namespace quendral::lookups {

const Lookup& klant = Klpx::lookup;
const Lookup& leverancier = Lvpx::lookup;
const Lookup& transporteur = Transp::lookup;
const Lookup& verwerker = Verwerker::lookup;
const Lookup& firma = Firma::lookup;
const Lookup& produkt = Produkt::lookup;
const Lookup& aanvoer = Praanv::lookup;
const Lookup& afvoer = Prafvoer::lookup;
const Lookup& stroom = Stroom::lookup;
const Lookup& selecties = Produkt_selecties::lookup;
const Lookup& recept = Produkt_recept::lookup;
const Lookup& voorwaarden = Produkt_voorwaarden::lookup;
const Lookup& berekening = Produkt_berekening::lookup;
const Lookup& toeslag = Weeg_toeslag::lookup;
const Lookup& order = Orders::lookup;
const Lookup& betonOrder = Order_beton::lookup;
const Lookup& herkomst = Herkomst::lookup;
const Lookup& bestemming = Bestem::lookup;
const Lookup& silo = Silo::lookup;
const Lookup& locatie = Locaties::lookup;
const Lookup& grond = Grond::lookup;
const Lookup& grondLot = Grond_lot::lookup;
const Lookup& postnummer = Popx::lookup;
const Lookup& sector = Sector::lookup;
const Lookup& tarra = Tarra::lookup;
const Lookup& oplegger = Tarra_oplegger::lookup;
const Lookup& chauffeur = Chauffeur::lookup;
const Lookup& container = Containers::lookup;
const Lookup& laadmax = Laadmax::lookup;
const Lookup& badge = Badges::lookup;
const Lookup& infobestand1 = Info_bestand1::lookup;
const Lookup& infobestand2 = Info_bestand2::lookup;
const Lookup& info1 = Info1::lookup;
const Lookup& info2 = Info2::lookup;
const Lookup& info4 = Info4::lookup;
const Lookup& printer = Printers::lookup;
const Lookup& printerdriver = Prdriver::lookup;
const Lookup& ticket = Tickets::lookup;
const Lookup& afdrukinstelling = Prttkt::lookup;
const Lookup& aanduider = Aanduid::lookup;
const Lookup& badgetoestel = Badgepar::lookup;
const Lookup& touchscreen = Touchscreen::lookup;
const Lookup& gebruikersgroep = Usergrp::lookup;
const Lookup& taal = Taal::lookup;
const Lookup& titel = Titels::lookup;
const Lookup& leveringsvw = Lwpx::lookup;
const Lookup& betalingsvw = Bwpx::lookup;
const Lookup& klanttype = Ktpx::lookup;
const Lookup& levtype = Ltpx::lookup;
const Lookup& eenheid = F_ehpx::lookup;
const Lookup& land = Ldpx::lookup;
const Lookup& munt = Mntpx::lookup;
const Lookup& rekening = Rkpx::lookup;
const Lookup& categorie = Produkt_categorie::lookup;
const Lookup& factuurToeslag = Factuur_toeslagen::lookup;

} // namespace quendral::lookups

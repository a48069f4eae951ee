#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The agents, and their search.
inline constexpr FormRef basis_agenten{u"basis_agenten"};
inline constexpr FormRef basis_agenten_search{u"basis_agenten_search"};
inline constexpr FormRef chauffeur{u"chauffeur"};
inline constexpr FormRef containers{u"containers"};
/// Which firm's counters number a new invoice, and a new credit note.
inline constexpr FormRef factuur_nummering_facturen{u"factuur_nummering_facturen"};
inline constexpr FormRef factuur_nummering_kn{u"factuur_nummering_kn"};
inline constexpr FormRef firma{u"firma"};
inline constexpr FormRef impu{u"impu"};
inline constexpr FormRef klant_produkten{u"klant_produkten"};
/// The customer form that the rest of the program opens to show or create a customer.
inline constexpr FormRef klanten{u"klanten"};
/// Forms of the full customer form's actions: numbers, status, customer prices, discounts, card and label.
inline constexpr FormRef UpdKlt{u"UpdKlt"};
inline constexpr FormRef klanten_updstatus{u"klanten_updstatus"};
inline constexpr FormRef UpdKlPrz{u"UpdKlPrz"};
inline constexpr FormRef KltKor{u"KltKor"};
inline constexpr FormRef KKaart{u"KKaart"};
inline constexpr FormRef klanten_etiket_print{u"klanten_etiket_print"};
/// The list print of the full customer form.
inline constexpr FormRef prtklt2{u"prtklt2"};
/// The e-mail addresses of customers to a file, the search by telephone or contact, and one interest for many.
inline constexpr FormRef tmqexpemail{u"tmqexpemail"};
inline constexpr FormRef tmqsearchtel{u"tmqsearchtel"};
inline constexpr FormRef tmqintressesupdate{u"tmqintressesupdate"};
inline constexpr FormRef klweeg{u"klweeg"};
/// Which firm's counter numbers a new customer.
inline constexpr FormRef klweeg_nummering{u"klweeg_nummering"};
inline constexpr FormRef klweegold{u"klweegold"};
inline constexpr FormRef laadmax{u"laadmax"};
inline constexpr FormRef leveran{u"leveran"};
inline constexpr FormRef leveran_etiket_print{u"leveran_etiket_print"};
inline constexpr FormRef leveranciers_updstatus{u"leveranciers_updstatus"};
inline constexpr FormRef locaties{u"locaties"};
inline constexpr FormRef orders{u"orders"};
/// The small code tables of the order and invoicing side, and the variants of a price make-up group.
inline constexpr FormRef paramet{u"paramet"};
inline constexpr FormRef propdef{u"propdef"};
inline constexpr FormRef ovam{u"ovam"};
inline constexpr FormRef postnrs{u"postnrs"};
inline constexpr FormRef prtlev{u"prtlev"};
inline constexpr FormRef prtreknr{u"prtreknr"};
inline constexpr FormRef prttarra{u"prttarra"};
inline constexpr FormRef qerna_weeg_grond{u"qerna_weeg_grond"};
inline constexpr FormRef serimp{u"serimp"};
inline constexpr FormRef serart{u"serart"};
inline constexpr FormRef serklt{u"serklt"};
inline constexpr FormRef serlev{u"serlev"};
inline constexpr FormRef silo{u"silo"};
inline constexpr FormRef siloqerna{u"siloqerna"};
inline constexpr FormRef tarra{u"tarra"};
inline constexpr FormRef tarra_oplegger{u"tarra_oplegger"};
inline constexpr FormRef tmqintressesupd{u"tmqintressesupd"};
inline constexpr FormRef tmqzoekklant{u"tmqzoekklant"};
inline constexpr FormRef transp{u"transp"};

/// The packaging flows of a customer, and the form of one of them.
inline constexpr FormRef vedizizu_klant{u"vedizizu_klant"};
inline constexpr FormRef vedizizu_klant_details{u"vedizizu_klant_details"};
/// The packaging flows of a supplier, and the form of one of them.
inline constexpr FormRef vedizizu_leverancier{u"vedizizu_leverancier"};
inline constexpr FormRef vedizizu_leverancier_details{u"vedizizu_leverancier_details"};

// The orders, delivery notes and invoices of a customer: lists that invoicing registers, opened from the customer form.
inline constexpr FormRef DocOrd{u"DocOrd"};
inline constexpr FormRef DocLvb{u"DocLvb"};
inline constexpr FormRef DocFact{u"DocFact"};

// Named here and not in this program: opening one tells the user that it does not exist.
/// The documents of a soil project.
inline constexpr FormRef grondrecyclage_documenten{u"grondrecyclage_documenten"};

// Searches and filter forms.
inline constexpr FormRef aanvoer_search2{u"aanvoer_search2"};
inline constexpr FormRef afvoer_search2{u"afvoer_search2"};
inline constexpr FormRef basis_munten_search{u"basis_munten_search"};
inline constexpr FormRef bestem_search2{u"bestem_search2"};
inline constexpr FormRef bestemming_search{u"bestemming_search"};
inline constexpr FormRef chauffeur_search{u"chauffeur_search"};
inline constexpr FormRef containers_search{u"containers_search"};
inline constexpr FormRef filterbs{u"filterbs"};
inline constexpr FormRef filtgr{u"filtgr"};
inline constexpr FormRef filthk{u"filthk"};
inline constexpr FormRef filtklant{u"filtklant"};
inline constexpr FormRef filtlev{u"filtlev"};
inline constexpr FormRef firma_search{u"firma_search"};
inline constexpr FormRef grondrecyclage_lot_search2{u"grondrecyclage_lot_search2"};
inline constexpr FormRef herkomst_search{u"herkomst_search"};
inline constexpr FormRef herkomst_search2{u"herkomst_search2"};
inline constexpr FormRef klanten_search2{u"klanten_search2"};
inline constexpr FormRef klweeg_search2{u"klweeg_search2"};
inline constexpr FormRef leveran_search2{u"leveran_search2"};
inline constexpr FormRef order_beton_search2{u"order_beton_search2"};
inline constexpr FormRef produkt_search2{u"produkt_search2"};
inline constexpr FormRef produktie_search{u"produktie_search"};
inline constexpr FormRef sergrond{u"sergrond"};
inline constexpr FormRef serinfo{u"serinfo"};
inline constexpr FormRef serinfo2{u"serinfo2"};
inline constexpr FormRef serinfo4{u"serinfo4"};
inline constexpr FormRef serlaadmax{u"serlaadmax"};
inline constexpr FormRef serlocaties{u"serlocaties"};
inline constexpr FormRef serorders{u"serorders"};
inline constexpr FormRef serovam{u"serovam"};
inline constexpr FormRef serpnr{u"serpnr"};
inline constexpr FormRef sersilo{u"sersilo"};
inline constexpr FormRef serstroom{u"serstroom"};
inline constexpr FormRef sertar{u"sertar"};
inline constexpr FormRef sertransp{u"sertransp"};
inline constexpr FormRef tarra_oplegger_search{u"tarra_oplegger_search"};
inline constexpr FormRef transp_search2{u"transp_search2"};
inline constexpr FormRef weeg_grond_search2{u"weeg_grond_search2"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// The exchange rate of a currency on a day.
inline constexpr FormRef koers{u"koers"};

} // namespace quendral::forms

#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The agents, and their search.
inline const FormRef basis_agenten{"basis_agenten"};
inline const FormRef basis_agenten_search{"basis_agenten_search"};
inline const FormRef chauffeur{"chauffeur"};
inline const FormRef containers{"containers"};
/// Which firm's counters number a new invoice, and a new credit note.
inline const FormRef factuur_nummering_facturen{"factuur_nummering_facturen"};
inline const FormRef factuur_nummering_kn{"factuur_nummering_kn"};
inline const FormRef firma{"firma"};
inline const FormRef impu{"impu"};
inline const FormRef klant_produkten{"klant_produkten"};
/// The customer form that the rest of the program opens to show or create a customer.
inline const FormRef klanten{"klanten"};
/// Forms of the full customer form's actions: numbers, status, customer prices, discounts, card and label.
inline const FormRef UpdKlt{"UpdKlt"};
inline const FormRef klanten_updstatus{"klanten_updstatus"};
inline const FormRef UpdKlPrz{"UpdKlPrz"};
inline const FormRef KltKor{"KltKor"};
inline const FormRef KKaart{"KKaart"};
inline const FormRef klanten_etiket_print{"klanten_etiket_print"};
/// The list print of the full customer form.
inline const FormRef prtklt2{"prtklt2"};
/// The e-mail addresses of customers to a file, the search by telephone or contact, and one interest for many.
inline const FormRef tmqexpemail{"tmqexpemail"};
inline const FormRef tmqsearchtel{"tmqsearchtel"};
inline const FormRef tmqintressesupdate{"tmqintressesupdate"};
inline const FormRef klweeg{"klweeg"};
/// Which firm's counter numbers a new customer.
inline const FormRef klweeg_nummering{"klweeg_nummering"};
inline const FormRef klweegold{"klweegold"};
inline const FormRef laadmax{"laadmax"};
inline const FormRef leveran{"leveran"};
inline const FormRef leveran_etiket_print{"leveran_etiket_print"};
inline const FormRef leveranciers_updstatus{"leveranciers_updstatus"};
inline const FormRef locaties{"locaties"};
inline const FormRef orders{"orders"};
/// The small code tables of the order and invoicing side, and the variants of a price make-up group.
inline const FormRef paramet{"paramet"};
inline const FormRef propdef{"propdef"};
inline const FormRef ovam{"ovam"};
inline const FormRef postnrs{"postnrs"};
inline const FormRef prtlev{"prtlev"};
inline const FormRef prtreknr{"prtreknr"};
inline const FormRef prttarra{"prttarra"};
inline const FormRef qerna_weeg_grond{"qerna_weeg_grond"};
inline const FormRef serimp{"serimp"};
inline const FormRef serart{"serart"};
inline const FormRef serklt{"serklt"};
inline const FormRef serlev{"serlev"};
inline const FormRef silo{"silo"};
inline const FormRef siloqerna{"siloqerna"};
inline const FormRef tarra{"tarra"};
inline const FormRef tarra_oplegger{"tarra_oplegger"};
inline const FormRef tmqintressesupd{"tmqintressesupd"};
inline const FormRef tmqzoekklant{"tmqzoekklant"};
inline const FormRef transp{"transp"};

/// The packaging flows of a customer, and the form of one of them.
inline const FormRef vedizizu_klant{"vedizizu_klant"};
inline const FormRef vedizizu_klant_details{"vedizizu_klant_details"};
/// The packaging flows of a supplier, and the form of one of them.
inline const FormRef vedizizu_leverancier{"vedizizu_leverancier"};
inline const FormRef vedizizu_leverancier_details{"vedizizu_leverancier_details"};

// The orders, delivery notes and invoices of a customer: lists that invoicing registers, opened from the customer form.
inline const FormRef DocOrd{"DocOrd"};
inline const FormRef DocLvb{"DocLvb"};
inline const FormRef DocFact{"DocFact"};

// Named here and not in this program: opening one tells the user that it does not exist.
/// The documents of a soil project.
inline const FormRef grondrecyclage_documenten{"grondrecyclage_documenten"};

// Searches and filter forms.
inline const FormRef aanvoer_search2{"aanvoer_search2"};
inline const FormRef afvoer_search2{"afvoer_search2"};
inline const FormRef basis_munten_search{"basis_munten_search"};
inline const FormRef bestem_search2{"bestem_search2"};
inline const FormRef bestemming_search{"bestemming_search"};
inline const FormRef chauffeur_search{"chauffeur_search"};
inline const FormRef containers_search{"containers_search"};
inline const FormRef filterbs{"filterbs"};
inline const FormRef filtgr{"filtgr"};
inline const FormRef filthk{"filthk"};
inline const FormRef filtklant{"filtklant"};
inline const FormRef filtlev{"filtlev"};
inline const FormRef firma_search{"firma_search"};
inline const FormRef grondrecyclage_lot_search2{"grondrecyclage_lot_search2"};
inline const FormRef herkomst_search{"herkomst_search"};
inline const FormRef herkomst_search2{"herkomst_search2"};
inline const FormRef klanten_search2{"klanten_search2"};
inline const FormRef klweeg_search2{"klweeg_search2"};
inline const FormRef leveran_search2{"leveran_search2"};
inline const FormRef order_beton_search2{"order_beton_search2"};
inline const FormRef produkt_search2{"produkt_search2"};
inline const FormRef produktie_search{"produktie_search"};
inline const FormRef sergrond{"sergrond"};
inline const FormRef serinfo{"serinfo"};
inline const FormRef serinfo2{"serinfo2"};
inline const FormRef serinfo4{"serinfo4"};
inline const FormRef serlaadmax{"serlaadmax"};
inline const FormRef serlocaties{"serlocaties"};
inline const FormRef serorders{"serorders"};
inline const FormRef serovam{"serovam"};
inline const FormRef serpnr{"serpnr"};
inline const FormRef sersilo{"sersilo"};
inline const FormRef serstroom{"serstroom"};
inline const FormRef sertar{"sertar"};
inline const FormRef sertransp{"sertransp"};
inline const FormRef tarra_oplegger_search{"tarra_oplegger_search"};
inline const FormRef transp_search2{"transp_search2"};
inline const FormRef weeg_grond_search2{"weeg_grond_search2"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// The exchange rate of a currency on a day.
inline const FormRef koers{"koers"};

} // namespace quendral::forms

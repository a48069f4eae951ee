#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The invoice form, opened with a kind ("F" or "K"), a number and a print flag.
inline constexpr FormRef factuur{u"factuur"};
/// The automatic invoicing run, and the list of what it invoiced.
inline constexpr FormRef factuur_facturatie_wegingen{u"factuur_facturatie_wegingen"};
inline constexpr FormRef factuur_facturatie_wegingen_print_globaal{u"factuur_facturatie_wegingen_print_globaal"};
/// The totals over a range of invoices.
inline constexpr FormRef factuur_totfact{u"factuur_totfact"};
/// The print of invoices and credit notes of the kind in `vwpDoc`.
inline constexpr FormRef prtfak{u"prtfak"};
/// The search of invoices and credit notes.
inline constexpr FormRef serfact{u"serfact"};
/// The discount matrix of the order lines.
inline constexpr FormRef kortmatrix{u"kortmatrix"};
/// The delivery-note form, opened with a note number; the search of its number key, and that of its toolbar.
inline constexpr FormRef levbon{u"levbon"};
inline constexpr FormRef opzlevb{u"opzlevb"};
inline constexpr FormRef serlevb{u"serlevb"};
/// The print of delivery notes, opened with a note number, a print flag and a number of copies; and the older print.
inline constexpr FormRef prtlvb{u"prtlvb"};
inline constexpr FormRef prtlvb_old{u"prtlvb_old"};
/// The list of the notes not invoiced yet, and the labels of a note's parcels, opened with its number.
inline constexpr FormRef levbon_openstaand_print{u"levbon_openstaand_print"};
inline constexpr FormRef levbon_collidoc_print{u"levbon_collidoc_print"};
/// The print of warehouse notes, opened with a note number and a print flag, and the search of their numbers.
inline constexpr FormRef prtmag{u"prtmag"};
inline constexpr FormRef sermag{u"sermag"};
/// The order form, opened with an order number; its search, and the print of a range of orders.
inline constexpr FormRef order{u"order"};
inline constexpr FormRef serord{u"serord"};
inline constexpr FormRef prtord{u"prtord"};
/// The order form's lists of open orders, the production planning and the history, and the purge of done orders.
inline constexpr FormRef prtopord{u"prtopord"};
inline constexpr FormRef prtordpla{u"prtordpla"};
inline constexpr FormRef prtohist{u"prtohist"};
inline constexpr FormRef cleanord{u"cleanord"};
/// What a newly stored order prints: its confirmation, or warehouse notes.
inline constexpr FormRef ordsel{u"ordsel"};
/// The dimensions of an order line and of a delivery-note line.
inline constexpr FormRef ingmato{u"ingmato"};
inline constexpr FormRef ingmatl{u"ingmatl"};
/// The articles, their groups and their dimension sets.
inline constexpr FormRef artikels{u"artikels"};
inline constexpr FormRef artikelgroepen{u"artikelgroepen"};
inline constexpr FormRef maatsets{u"maatsets"};
/// The return-note form and its search.
inline constexpr FormRef retour{u"retour"};
inline constexpr FormRef serret{u"serret"};
/// The material consumption of a project, the dialog that adds its lines, and the search of projects.
inline constexpr FormRef verbruik{u"verbruik"};
inline constexpr FormRef verbrart{u"verbrart"};
inline constexpr FormRef serpj{u"serpj"};
/// The filter forms of projects and of articles.
inline constexpr FormRef filtpj{u"filtpj"};
inline constexpr FormRef filtart{u"filtart"};
/// The invoicing screen, "Facturatie wegingen".
inline constexpr FormRef tmqweegfacturatie{u"tmqweegfacturatie"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// The prices that the automatic invoicing run gives the weighings it invoices.
inline constexpr FormRef weegfactupdprz{u"weegfactupdprz"};
/// What the invoicing screen asks before it makes invoices of the chosen weighings.
inline constexpr FormRef tmqweegfacturatie_factuur{u"tmqweegfacturatie_factuur"};
/// The same before it makes delivery notes.
inline constexpr FormRef tmqweegfacturatie_levering{u"tmqweegfacturatie_levering"};

} // namespace quendral::forms

#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The invoice form, opened with a kind ("F" or "K"), a number and a print flag.
inline const FormRef factuur{"factuur"};
/// The automatic invoicing run, and the list of what it invoiced.
inline const FormRef factuur_facturatie_wegingen{"factuur_facturatie_wegingen"};
inline const FormRef factuur_facturatie_wegingen_print_globaal{"factuur_facturatie_wegingen_print_globaal"};
/// The totals over a range of invoices.
inline const FormRef factuur_totfact{"factuur_totfact"};
/// The print of invoices and credit notes of the kind in `vwpDoc`.
inline const FormRef prtfak{"prtfak"};
/// The search of invoices and credit notes.
inline const FormRef serfact{"serfact"};
/// The discount matrix of the order lines.
inline const FormRef kortmatrix{"kortmatrix"};
/// The delivery-note form, opened with a note number; the search of its number key, and that of its toolbar.
inline const FormRef levbon{"levbon"};
inline const FormRef opzlevb{"opzlevb"};
inline const FormRef serlevb{"serlevb"};
/// The print of delivery notes, opened with a note number, a print flag and a number of copies; and the older print.
inline const FormRef prtlvb{"prtlvb"};
inline const FormRef prtlvb_old{"prtlvb_old"};
/// The list of the notes not invoiced yet, and the labels of a note's parcels, opened with its number.
inline const FormRef levbon_openstaand_print{"levbon_openstaand_print"};
inline const FormRef levbon_collidoc_print{"levbon_collidoc_print"};
/// The print of warehouse notes, opened with a note number and a print flag, and the search of their numbers.
inline const FormRef prtmag{"prtmag"};
inline const FormRef sermag{"sermag"};
/// The order form, opened with an order number; its search, and the print of a range of orders.
inline const FormRef order{"order"};
inline const FormRef serord{"serord"};
inline const FormRef prtord{"prtord"};
/// The order form's lists of open orders, the production planning and the history, and the purge of done orders.
inline const FormRef prtopord{"prtopord"};
inline const FormRef prtordpla{"prtordpla"};
inline const FormRef prtohist{"prtohist"};
inline const FormRef cleanord{"cleanord"};
/// What a newly stored order prints: its confirmation, or warehouse notes.
inline const FormRef ordsel{"ordsel"};
/// The dimensions of an order line and of a delivery-note line.
inline const FormRef ingmato{"ingmato"};
inline const FormRef ingmatl{"ingmatl"};
/// The articles, their groups and their dimension sets.
inline const FormRef artikels{"artikels"};
inline const FormRef artikelgroepen{"artikelgroepen"};
inline const FormRef maatsets{"maatsets"};
/// The return-note form and its search.
inline const FormRef retour{"retour"};
inline const FormRef serret{"serret"};
/// The material consumption of a project, the dialog that adds its lines, and the search of projects.
inline const FormRef verbruik{"verbruik"};
inline const FormRef verbrart{"verbrart"};
inline const FormRef serpj{"serpj"};
/// The filter forms of projects and of articles.
inline const FormRef filtpj{"filtpj"};
inline const FormRef filtart{"filtart"};
/// The invoicing screen, "Facturatie wegingen".
inline const FormRef tmqweegfacturatie{"tmqweegfacturatie"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// The prices that the automatic invoicing run gives the weighings it invoices.
inline const FormRef weegfactupdprz{"weegfactupdprz"};
/// What the invoicing screen asks before it makes invoices of the chosen weighings.
inline const FormRef tmqweegfacturatie_factuur{"tmqweegfacturatie_factuur"};
/// The same before it makes delivery notes.
inline const FormRef tmqweegfacturatie_levering{"tmqweegfacturatie_levering"};

} // namespace quendral::forms

#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

inline const FormRef chauffeur{"chauffeur"};
inline const FormRef containers{"containers"};
/// Which firm's counters number a new invoice, and a new credit note.
inline const FormRef factuur_nummering_facturen{"factuur_nummering_facturen"};
inline const FormRef factuur_nummering_kn{"factuur_nummering_kn"};
inline const FormRef firma{"firma"};
inline const FormRef impu{"impu"};
inline const FormRef klant_produkten{"klant_produkten"};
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
inline const FormRef ovam{"ovam"};
inline const FormRef postnrs{"postnrs"};
inline const FormRef prtlev{"prtlev"};
inline const FormRef prtreknr{"prtreknr"};
inline const FormRef prttarra{"prttarra"};
inline const FormRef qerna_weeg_grond{"qerna_weeg_grond"};
inline const FormRef serimp{"serimp"};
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

// Named here and not in this program: opening one tells the user that it does not exist.
/// The documents of a soil project.
inline const FormRef grondrecyclage_documenten{"grondrecyclage_documenten"};

} // namespace quendral::forms

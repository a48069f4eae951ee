#include "invoicing/form_names.h"
#include "invoicing/notes/delivery_notes.h"
#include "schema/f_hlpx.h"
#include "ui/search/column_search.h"

namespace quendral {

void registerDeliveryNoteSearches()
{
    const std::vector<GridColumn> columns{column("Nummer", &F_hlpx::hl_nrl).order(F_hlpx::code).nullleadpos(8),
                                          column("Naam", &F_hlpx::hl_naam).order(F_hlpx::naam),
                                          column("Klant", &F_hlpx::hl_klt),
                                          column("Datum", &F_hlpx::hl_dat),
                                          column("Ref. klant", &F_hlpx::hl_ref).width(20),
                                          column("Omschrijving", &F_hlpx::hl_oms).width(30)};
    registerSearch(forms::opzlevb, {.caption = "Opzoeken leveringsbons", .index = F_hlpx::code, .columns = columns});
    registerSearch(forms::serlevb, {.caption = "Opzoeken leveringsbons", .index = F_hlpx::code, .columns = columns});
}

} // namespace quendral

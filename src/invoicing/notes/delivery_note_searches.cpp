/*
 * Registers one column search over the delivery notes under two names, opzlevb and serlevb, so
 * that both open the same grid.
 */
#include "invoicing/form_names.h"
#include "invoicing/notes/delivery_notes.h"
#include "invoicing/rules/document_search.h"
#include "schema/f_hlpx.h"
#include "ui/search/column_search.h"

namespace quendral {

void registerDeliveryNoteSearches()
{
    const auto search = [] {
        std::vector<GridColumn> columns =
            documentSearchColumns(&F_hlpx::hl_nrl, &F_hlpx::hl_naam, &F_hlpx::hl_klt, &F_hlpx::hl_dat, &F_hlpx::hl_ref,
                                  F_hlpx::code, F_hlpx::naam);
        // Appended after the shared document columns, so the description comes last in the grid.
        columns.push_back(column(&F_hlpx::hl_oms).width(30));
        return ColumnSearch{.caption = "Opzoeken leveringsbons", .index = F_hlpx::code, .columns = columns};
    };
    registerSearch(forms::opzlevb, search);
    registerSearch(forms::serlevb, search);
}

} // namespace quendral

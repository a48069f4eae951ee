/*
 * Undoes a delivery with one stock movement of opposite sign, booked under the note's number,
 * project and customer.
 */
#include "invoicing/rules/note_stock.h"

#include "lib/stock/stock_movements.h"
#include "platform/base/text.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"

namespace quendral {

void bookBack(const F_dlpx& line, const F_hlpx& note)
{
    if (isBlank(line.dl_bondet) || isBlank(line.dl_art))
        return;
    const Decimal delivered = line.dl_hoev ? line.dl_stuks : line.dl_inhoud;
    if (delivered.isZero())
        return;
    // The group is padded to three characters before the code follows, so "A" and "100" give "A
    // 100".
    UpdVrr({.article = line.dl_grc.leftJustified(3, u' ') + line.dl_art,
            .quantity = -delivered,
            .type = "L",
            .document = note.hl_nrl,
            .project = note.hl_pj,
            .customer = note.hl_klt});
}

} // namespace quendral

/*
 * Calculates what the form of a delivery note shows: line amounts and their total, line quantities
 * and the margin. The total and the margin both build on `noteLineAmount`, so a change to its
 * rounding reaches them too.
 */
#include "invoicing/rules/note_lines.h"

#include "lib/money/prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/text/numbers.h"
#include "schema/f_dlpx.h"

namespace quendral {

Decimal noteLineAmount(const F_dlpx& line)
{
    // The price is rounded before it is converted for its unit, and the line once more after the
    // discount.
    const Decimal price = PrEH(line.dl_vkp.rounded(ms_prtdec), line.dl_vke);
    return MinPercent(ZeroIsOne(line.dl_aant) * price, line.dl_kort).rounded(2) + line.dl_transport.rounded(2);
}

Decimal noteTotal(const std::vector<F_dlpx>& lines)
{
    Decimal total;
    for (const F_dlpx& line : lines)
        total += noteLineAmount(line);
    return total;
}

Decimal noteLineQuantity(const F_dlpx& line, int decimals)
{
    return (ZeroIsOne(line.dl_afm1) * ZeroIsOne(line.dl_afm2) * ZeroIsOne(line.dl_afm3) * ZeroIsOne(line.dl_inhoud) *
            ZeroIsOne(line.dl_verm))
        .rounded(decimals);
}

NoteMargin noteMargin(const std::vector<F_dlpx>& lines, Decimal globalDiscount)
{
    NoteMargin margin;
    for (const F_dlpx& line : lines) {
        const Decimal cost = (ZeroIsOne(line.dl_aant) * line.dl_akp).rounded(2);
        // A line without cost is left out of the sales as well, so that it does not inflate the
        // margin.
        if (cost == 0)
            continue;
        const Decimal sales = noteLineAmount(line);
        margin.sales += sales;
        margin.cost += cost;
        margin.amount += sales - cost;
    }
    if (margin.cost != 0) {
        // Sales of 150 against a cost of 100 with 10 percent global discount leave 135, a
        // percentage of 35, while `amount` stays 50.
        const Decimal net = MinPercent(margin.sales, globalDiscount).rounded(2);
        margin.percentage = (net * 100 / margin.cost - 100).rounded(2);
    }
    return margin;
}

} // namespace quendral

/*
 * Works out surcharges and writes them as lines of a generated document. One kind hangs on the
 * weighing by a list of codes and is charged by load, weight or volume; the other hangs on the
 * product and tops up a small quantity or a low amount. Both write through writeLine(), which
 * copies the line written last, so the line that they add to has to be written first.
 */
#include "weighing/rules/products/surcharges.h"

#include "lib/text/text.h"
#include "platform/db/data.h"
#include "schema/codes/products.h"
#include "schema/factuur_toeslagen.h"
#include "schema/weeg.h"
#include "schema/weeg_toeslag.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/row_of.h"

namespace quendral {
namespace {

Decimal amountOf(const Weeg_toeslag& surcharge, const Weeg& wg)
{
    // Stays 0 for any other unit, which leaves just the starting cost. With a start of 5 and 2.50
    // per tonne, 12400 kg gives 5 + 31 = 36.
    Decimal quantity;
    if (surcharge.wt_eenheid == PriceUnit::Load)
        quantity = 1;
    else if (surcharge.wt_eenheid == PriceUnit::Tonne)
        quantity = wg.wg_netres / 1000;
    else if (surcharge.wt_eenheid == PriceUnit::CubicMetre)
        quantity = wg.wg_gwm3;
    return surcharge.wt_startkost + (surcharge.wt_bedrag * quantity).rounded(2);
}

void writeLine(LineWriter& lines, const QString& description, Decimal amount)
{
    // The copy carries over what is not reset below, such as the VAT code and the account.
    DocumentLine line = lines.last();
    line.art.clear();
    line.vke.clear();
    line.kort = 0;
    line.transport = 0;
    line.aant = 1;
    line.oms = description;
    line.vkp = amount;
    lines.write(line);
}

std::optional<Decimal> dueOn(const DocumentLine& line, const Factuur_toeslagen& surcharge)
{
    const Decimal total = line.aant * line.vkp;
    if (surcharge.ft_type == SurchargeType::SmallQuantity && line.aant < surcharge.ft_aantal)
        return surcharge.ft_bedrag;
    // With a minimum of 50, a line of 3 x 12 = 36 is charged 14 more. A total of 0 or less is not
    // topped up.
    if (surcharge.ft_type == SurchargeType::MinimumAmount && total > 0 && total < surcharge.ft_bedrag)
        return surcharge.ft_bedrag - total;
    return std::nullopt;
}

} // namespace

Decimal WeegToeslag(const QString& code, const Weeg& wg)
{
    return amountOf(rowOf<Weeg_toeslag>(code), wg);
}

Decimal facturatie_toeslag_detail(const QString& weighingCode, const QStringList& surchargeCodes, LineWriter* lines)
{
    const Weeg wg = rowOf<Weeg>(weighingCode);
    Decimal total;
    for (const QString& code : surchargeCodes) {
        const Weeg_toeslag surcharge = rowOf<Weeg_toeslag>(code);
        const Decimal amount = amountOf(surcharge, wg);
        // Without a writer the loop only adds up, and the total is the same.
        if (lines && amount > 0)
            writeLine(*lines, surcharge.wt_omschrijving, amount);
        total += amount;
    }
    return total;
}

Decimal facturatie_toeslag(int soort, const QString& product, const DocumentLine& decidedOn, LineWriter& lines)
{
    const QString code = productOf(soort, product).av_toeslag;
    const auto surcharge = code.isEmpty() ? std::nullopt : find(Factuur_toeslagen::code, code);
    const auto amount = surcharge ? dueOn(decidedOn, *surcharge) : std::nullopt;
    if (amount)
        writeLine(lines, surcharge->ft_omschrijving, *amount);
    return amount.value_or(0);
}

} // namespace quendral

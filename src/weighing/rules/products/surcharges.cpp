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

constexpr int lineStep = 20;

Decimal amountOf(const Weeg_toeslag& surcharge, const Weeg& wg)
{
    Decimal quantity;
    if (surcharge.wt_eenheid == PriceUnit::Load)
        quantity = 1;
    else if (surcharge.wt_eenheid == PriceUnit::Tonne)
        quantity = wg.wg_netres / 1000;
    else if (surcharge.wt_eenheid == PriceUnit::CubicMetre)
        quantity = wg.wg_gwm3;
    return surcharge.wt_startkost + (surcharge.wt_bedrag * quantity).rounded(2);
}

void writeLine(InvoicePosition position, const QString& description, Decimal amount)
{
    Row line(position.weighingLine);
    for (const char* field : {"df_art", "df_vke", "df_kort", "df_transport"})
        line.set(field, Value());
    line.set("df_det", NullLead(position.nextLineNumber, 6));
    line.set("df_aant", 1);
    line.set("df_oms", description);
    line.set("df_vkp", amount);
    insert(line);
    position.nextLineNumber += lineStep;
}

std::optional<Decimal> dueOn(const Record& line, const Factuur_toeslagen& surcharge)
{
    const Decimal quantity = line.get("df_aant").number();
    const Decimal total = quantity * line.get("df_vkp").number();
    if (surcharge.ft_type == SurchargeType::SmallQuantity && quantity < surcharge.ft_aantal)
        return surcharge.ft_bedrag;
    if (surcharge.ft_type == SurchargeType::MinimumAmount && total > 0 && total < surcharge.ft_bedrag)
        return surcharge.ft_bedrag - total;
    return std::nullopt;
}

} // namespace

Decimal WeegToeslag(const QString& code, const Weeg& wg)
{
    return amountOf(rowOf<Weeg_toeslag>(code), wg);
}

Decimal facturatie_toeslag_detail(const QString& weighingCode, const QStringList& surchargeCodes,
                                  std::optional<InvoicePosition> position)
{
    const Weeg wg = rowOf<Weeg>(weighingCode);
    Decimal total;
    for (const QString& code : surchargeCodes) {
        const Weeg_toeslag surcharge = rowOf<Weeg_toeslag>(code);
        const Decimal amount = amountOf(surcharge, wg);
        if (position && amount > 0)
            writeLine(*position, surcharge.wt_omschrijving, amount);
        total += amount;
    }
    return total;
}

Decimal facturatie_toeslag(int soort, const QString& product, InvoicePosition position)
{
    const QString code = productOf(soort, product).av_toeslag;
    const auto surcharge = code.isEmpty() ? std::nullopt : find(Factuur_toeslagen::code, code);
    const auto amount = surcharge ? dueOn(position.weighingLine, *surcharge) : std::nullopt;
    if (amount)
        writeLine(position, surcharge->ft_omschrijving, *amount);
    return amount.value_or(0);
}

} // namespace quendral

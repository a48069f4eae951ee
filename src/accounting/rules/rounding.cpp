/*
 * Works out what posting books for a VAT row and for an account's revenue, rounding to cents after
 * each step, so the order of the steps affects the result.
 */
#include "accounting/rules/rounding.h"

#include "lib/money/prices.h"
#include "lib/text/numbers.h"

namespace quendral {
namespace {

constexpr int cents = 2;

// Takes the VAT out of an amount that includes it: 121 at 21 percent gives 100.
Decimal withoutVat(Decimal amount, Decimal vatRate)
{
    return (amount / (100 + vatRate) * 100).rounded(cents);
}

} // namespace

PostedVat postedVat(Decimal amount, Decimal vatRate, Decimal cashDiscountPercent, bool takesCashDiscount,
                    Decimal currencyRate, const TaxRules& rules)
{
    PostedVat row;
    // The cash discount is on the amount without VAT, as the printed invoice takes it.
    row.base = rules.pricesIncludeVat ? withoutVat(amount, vatRate) : amount;
    if (rules.vatAfterCashDiscount && takesCashDiscount)
        row.cashDiscount = (row.base * cashDiscountPercent / 100).rounded(cents);
    row.net = row.base - row.cashDiscount;
    // A rate of zero counts as 1, which also avoids a division by zero.
    const Decimal rate = currencyRate == 0 ? Decimal(1) : currencyRate;
    row.netEuro = (row.net / rate).rounded(cents);
    // Worked out from the rounded euro net, not converted from row.vat.
    row.vatEuro = (row.netEuro * vatRate / 100).rounded(cents);
    row.baseEuro = (row.base / rate).rounded(cents);
    row.vat = (row.net * vatRate / 100).rounded(cents);
    return row;
}

Decimal postedRevenue(Decimal amount, Decimal vatRate, Decimal cashDiscountPercent, const TaxRules& rules)
{
    if (rules.pricesIncludeVat)
        amount = withoutVat(amount, vatRate);
    if (rules.vatAfterCashDiscount)
        amount = (amount - amount * cashDiscountPercent / 100).rounded(cents);
    return amount;
}

} // namespace quendral

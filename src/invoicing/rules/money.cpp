/*
 * Works out the amounts of invoice lines under two rounding rules, one for the printed document
 * and one for totals over a range, and the price of a minimum-charge line. Range totals build on
 * the range line amount and its VAT, and take the global discount off the sums.
 */
#include "invoicing/rules/money.h"

#include "lib/money/prices.h"
#include "lib/money/vat.h"

namespace quendral {

Decimal printLineAmount(const LineAmounts& line, int lineDecimals, int documentDecimals)
{
    const Decimal price = line.price.rounded(lineDecimals);
    const Decimal transport = line.transport.rounded(lineDecimals);
    // The transport stays outside the discount: 2 at 10.00 less 10 percent with 5.00 transport
    // gives 18.00 + 5.00 = 23.00, where `rangeLineAmount` gives 22.50.
    return MinPercent(line.quantity * price, line.discount).rounded(documentDecimals) +
           transport.rounded(documentDecimals);
}

Decimal rangeLineAmount(const LineAmounts& line)
{
    return MinPercent(line.price * line.quantity + line.transport, line.discount).rounded(2);
}

Decimal rangeLineVat(Decimal amount, const QString& vatCode)
{
    // The rate is that of the code itself, also when a lower code has none.
    return amount * vatRate(vatCode) / 100;
}

RangeTotals& RangeTotals::operator+=(const RangeTotals& other)
{
    excluding += other.excluding;
    including += other.including;
    return *this;
}

RangeTotals rangeTotalsOf(const QList<std::pair<LineAmounts, QString>>& linesWithVatCode, Decimal globalDiscount)
{
    RangeTotals sums;
    for (const auto& [line, vatCode] : linesWithVatCode) {
        const Decimal amount = rangeLineAmount(line);
        sums.excluding += amount;
        sums.including += amount + rangeLineVat(amount, vatCode);
    }
    // VAT is summed unrounded and rounded only here, after the discount: 200.00 less 5 percent
    // becomes 190.00.
    const auto lessDiscount = [&](Decimal amount) { return (amount - amount * globalDiscount / 100).rounded(2); };
    return {lessDiscount(sums.excluding), lessDiscount(sums.including)};
}

Decimal chargedBeforeDiscount(Decimal quantity, Decimal price)
{
    return (quantity * price).rounded(2);
}

std::optional<Decimal> minimumCharge(Decimal runningTotal, Decimal minimum, Decimal fixedCost)
{
    if (minimum == 0 || runningTotal >= minimum)
        return std::nullopt;
    // With a minimum of 50 and a total of 30, the line costs 20, or 5 when the fixed cost is 5,
    // even though the total then stays below 50.
    return fixedCost != 0 ? fixedCost : minimum - runningTotal;
}

} // namespace quendral

#pragma once

#include "platform/base/decimal.h"

#include <QList>
#include <QString>

#include <optional>

namespace quendral {

// The amounts of invoices. What a document bills is its printed amount (`printLineAmount`, through
// `billedLineAmount`), which its form, the invoicing screen and the accounting file show too; only the totals over a
// range of invoices have a rule of their own.

/// What a line of an invoice charges, as `f_dfpx` holds it.
struct LineAmounts {
    Decimal quantity;
    Decimal price;       ///< per unit
    Decimal discount;    ///< percent
    Decimal transport{}; ///< for the whole line
};

/// The printed invoice's amount of a line: the price and transport to `lineDecimals` (`ms_prtdec`), then the discounted
/// amount and the transport each to `documentDecimals`, those of the document's currency.
Decimal printLineAmount(const LineAmounts& line, int lineDecimals, int documentDecimals);

/// An invoice's amount in the totals over a range of invoices: the discount also applies to the transport.
Decimal rangeLineAmount(const LineAmounts& line);

/// The VAT of that amount: at the rate of a code "1" to "9", else none. Not rounded.
Decimal rangeLineVat(Decimal amount, const QString& vatCode);

/// An invoice's share of the totals over a range, excluding and including VAT.
struct RangeTotals {
    Decimal excluding;
    Decimal including;

    RangeTotals& operator+=(const RangeTotals& other);
};

/// The totals of one invoice's lines, less its global discount (percent) and rounded to 2 decimals.
RangeTotals rangeTotalsOf(const QList<std::pair<LineAmounts, QString>>& linesWithVatCode, Decimal globalDiscount);

/// What a line adds to the running total that decides the minimum charge: its quantity times its price, to the cent,
/// without its discount or transport. A line of 13.34 at 3.75 adds the 50.03 that it bills, not 50.025, so that the
/// minimum charge tops the invoice up to the minimum itself and not to a cent above it.
Decimal chargedBeforeDiscount(Decimal quantity, Decimal price);

/// The price of the extra line of an invoice whose lines add up to less than the minimum (`factmin`): the fixed cost
/// (`factadminkost`) when there is one, else what is short. None when there is no minimum or the total reaches it.
std::optional<Decimal> minimumCharge(Decimal runningTotal, Decimal minimum, Decimal fixedCost);

} // namespace quendral

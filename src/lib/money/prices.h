#pragma once

#include "platform/base/decimal.h"

namespace quendral {

/// An amount less a percentage, rounded to 5 decimals.
Decimal MinPercent(Decimal amount, Decimal percentage);

/// An amount plus a percentage, not rounded.
Decimal PlusPercent(Decimal amount, Decimal percentage);

/// "Calculate percentage": the change from one amount to another, or their `ratio`, to 2 decimals.
/// It is 0 when the new amount is 0, and else 100 when the old one is.
Decimal BerekenPercent(Decimal before, Decimal after, bool ratio = false);

/// "Price per unit": with `ms_aant` on, a price for "100 ST" is divided by 100.
Decimal PrEH(Decimal price, const QString& unit);

/// The text for a kind of sales price: none for 0 normal, 1 special, 2 promotion.
QString prijstype(int type);

/// "Price setting": the rounding that the site keeps for the cents 0.00 to 0.99. Fills the table on first use.
Decimal prijsbepaling(Decimal cents);

/// "Purchase unit" of a batch; blanks when it is not known.
QString ReturnAkpEenheid(const QString& batch);

/// The copy marker of a printed document: empty for the first call since `reset`, then "COPIE".
QString Copie(bool reset = false);

/// Whether a copy (1 is the first) of a customer's delivery note ("leveringsbon") shows prices.
bool Levbon_Print_Prijzen(const QString& customer, int pv_copie = 1);

} // namespace quendral

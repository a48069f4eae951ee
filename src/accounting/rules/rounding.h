#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

// Two roads by which a document's amounts leave the invoicing round their own way, as the program that reads them
// expects: the bookkeeping takes the VAT per row of one code, and the reprint each line as the print does. The
// accounting package gets each line as the printed document bills it (`billedLineAmount`).

/// How the dossier taxes documents.
struct TaxRules {
    bool vatAfterCashDiscount = false; ///< `ms_btwber`
    bool pricesIncludeVat = false;     ///< `ms_fakinc`
};

/// A VAT row of a posted document: what it books in the document's currency and, at `rate` units for one euro, in euro.
struct PostedVat {
    Decimal cashDiscount; ///< taken off the base without VAT
    Decimal base;         ///< without VAT
    Decimal net;          ///< less the cash discount when the VAT is on what is left
    Decimal vat;
    Decimal baseEuro;
    Decimal netEuro;
    Decimal vatEuro;
};

/// Posting: the row of amount `amount` (with VAT when prices include it) at `vatRate` percent. A row that takes no
/// cash discount (returnables, services abroad, fiscal representation) gives `takesCashDiscount` false.
PostedVat postedVat(Decimal amount, Decimal vatRate, Decimal cashDiscountPercent, bool takesCashDiscount,
                    Decimal currencyRate, const TaxRules& rules);

/// Posting: an account's revenue in the document's currency, without VAT and less the cash discount when the VAT is
/// on what is left.
Decimal postedRevenue(Decimal amount, Decimal vatRate, Decimal cashDiscountPercent, const TaxRules& rules);

/// The reprint: a line's total, a quantity of 0 counting as 1 and the price taken per unit, less the line discount,
/// to `decimals`; the transport to `decimals` on top when the reprint shows it.
Decimal reprintedAmount(Decimal quantity, Decimal price, const QString& unit, Decimal discountPercent,
                        Decimal transport, int decimals);

} // namespace quendral

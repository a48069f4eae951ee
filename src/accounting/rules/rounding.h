#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

// How the bookkeeping takes a document's VAT: per row of one code, as the program that reads it expects. The lines
// themselves it books as the printed document bills them (`billedLineAmount`), as the reprint and the accounting
// package do.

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

} // namespace quendral

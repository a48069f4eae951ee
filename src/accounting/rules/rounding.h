#pragma once

#include "platform/base/decimal.h"

#include <QString>

namespace quendral {

// The three roads by which a document's amounts leave the invoicing each round their own way, as the program that
// reads them expects: the bookkeeping takes the VAT per row of one code, the accounting package a row per account
// to the document's decimals, and the reprint each line as the print does.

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

/// The accounting export: a line's share of its row, with the price and transport to `priceDecimals` (`ms_prtdec`)
/// and the discounted amount to `amountDecimals` (`ms_prtdechoofd`). The discount also applies to the transport.
Decimal exportedAmount(Decimal quantity, Decimal price, Decimal transport, Decimal discountPercent, int priceDecimals,
                       int amountDecimals);

/// The reprint: a line's total, a quantity of 0 counting as 1 and the price taken per unit, less the line discount,
/// to `decimals`; the transport to `decimals` on top when the reprint shows it.
Decimal reprintedAmount(Decimal quantity, Decimal price, const QString& unit, Decimal discountPercent,
                        Decimal transport, int decimals);

} // namespace quendral

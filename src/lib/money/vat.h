#pragma once

#include "platform/base/value.h"

#include <QList>

namespace quendral {

// VAT is "btw". The codes "1" to "9" have a rate in the settings; the letters are special cases without one.

/// The percentage of a VAT code; 0 for a letter and for a code that is not in use.
Decimal vatRate(const QString& code);

/// An amount without its VAT, to 2 decimals. Unchanged for an empty code, and 0 for a code without a rate.
Decimal ExclBTW(Decimal amount, const QString& code);

/// The description of a VAT code in a language; empty for an unknown code.
QString KiesBtw(const QString& taal, const QString& code);

/// The code that the accounting journal stores. A code that has no counterpart there stays as it is.
QString Conversie_Btw_code(const QString& code);

/// The purchase-VAT category of a ledger account: "H" trade goods, "D" services, "I" investments, "B" none.
QString Bepaal_Btw_Info_Aankoop(const QString& account);

/// One line of a document's VAT summary.
struct VatLine {
    QString document;
    QString code;
    Decimal amount;
    Decimal deduction;
};

/// What `DocumentTot` gives: a value of one line, or the total over all of them.
enum class VatFigure {
    RateText = 1,
    Amount = 2,
    Deduction = 3,
    Taxable = 4,
    Vat = 5,
    TotalAmount = 11,
    TotalDeduction = 12,
    TotalTaxable = 13,
    TotalVat = 14,
    TotalWithVat = 15,
};

/// A figure of a document's VAT lines, of which the first is 1. VAT is rounded to whole units per line.
Value DocumentTot(const QList<VatLine>& tfakbtw, const QString& document, VatFigure figure, int line = 1);

} // namespace quendral

#pragma once

#include "platform/db/record.h"

#include <QStringList>

namespace quendral {

struct Weeg;

/// "Weighing surcharge": the amount of a code of `weeg_toeslag` for this weighing; 0 for an empty or unknown code.
Decimal WeegToeslag(const QString& code, const Weeg& wg);

/// Where surcharge lines are written: after the invoice line (`f_dfpx`) of a weighing, in that line's table. They take
/// its document, VAT code and account, but not its transport amount.
struct InvoicePosition {
    const Record& weighingLine;
    int& nextLineNumber; ///< raised by 20 for each line written
};

/// "Invoicing surcharge detail": the total of a weighing's surcharges. With a position, each that is above 0 also
/// becomes an invoice line.
Decimal facturatie_toeslag_detail(const QString& weighingCode, const QStringList& surchargeCodes,
                                  std::optional<InvoicePosition> position = {});

/// "Invoicing surcharge": writes what the product adds for a small quantity or up to a minimum, and returns it.
Decimal facturatie_toeslag(int soort, const QString& product, InvoicePosition position);

} // namespace quendral

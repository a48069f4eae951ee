#pragma once

#include "invoicing/rules/note_print.h"
#include "schema/f_hopx.h"

namespace quendral {

// What a printed order confirmation shows: its rows (`FAKT`, sorted as `fakt2`), its VAT summary (`tFakBTW`) and
// the records that the report `order` reads beside them.

struct PrintedOrder {
    F_hopx header;
    QList<NoteRow> rows; ///< by section and line; a line's contribution and components follow it
    VatSummary vat;
    PrintRules rules;
    QString taal;
    Decimal rate; ///< of the order's currency on its date, 1 for an unknown currency
    /// Why the order is not printed, shown to the user; empty when it is.
    QString refusal;
};

/// The printed form of a stored order; nothing when there is no order of that number. The rate of its currency is
/// stored in the order.
std::optional<PrintedOrder> printedOrder(const QString& number);

/// What the report `order` reads of a printed order.
ReportData orderReportData(const PrintedOrder& order);

} // namespace quendral

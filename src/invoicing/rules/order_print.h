#pragma once

#include "invoicing/rules/note_print.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"

#include <vector>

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

/// What a line of an order bills, as its confirmation prints it: its quantity (1 when it has none) times its price per
/// unit, less its discount, in the decimals of its currency. Its contribution is a line of its own.
Decimal orderLineAmount(const F_dopx& line, const PrintRules& rules);

/// The total that the order's detail page shows: what is still ordered on its lines, each in the decimals of the
/// confirmation's amount, before the order's discounts, contributions, postage and VAT. A line with no quantity left,
/// such as one that is delivered in full, adds nothing.
Decimal orderLinesTotal(const F_hopx& header, const std::vector<F_dopx>& lines);

/// The printed form of a stored order; nothing when there is no order of that number. The rate of its currency is
/// stored in the order.
std::optional<PrintedOrder> printedOrder(const QString& number);

/// What the report `order` reads of a printed order.
ReportData orderReportData(const PrintedOrder& order);

} // namespace quendral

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

/// Whether a line of an order has nothing left to confirm: it is closed, as the delivery that takes the last of it
/// closes it, or all its quantity went on notes. Its confirmation then leaves it out, with its contribution and its
/// components, and so does the order's total.
bool nothingLeftToConfirm(const F_dopx& line);

/// The total that the order's detail page shows: what its confirmation bills for the lines that are still ordered,
/// each in the decimals of the confirmation's amount, before the order's discounts, contributions, postage and VAT.
Decimal orderLinesTotal(const F_hopx& header, const std::vector<F_dopx>& lines);

/// The total under the confirmation's VAT summary (`TotBedrag`): what it bills for the lines still ordered and their
/// contributions, less the global discount, with the postage.
Decimal orderPrintedTotal(const F_hopx& header, const std::vector<F_dopx>& lines);

/// The printed form of a stored order; nothing when there is no order of that number. The rate of its currency is
/// stored in the order.
std::optional<PrintedOrder> printedOrder(const QString& number);

/// What the report `order` reads of a printed order.
ReportData orderReportData(const PrintedOrder& order);

} // namespace quendral

#pragma once

// What the writing of a document's lines and the sharing of their amounts over the rows of the working lists have in
// common: the customer and choice that a document is made for, and the lines as they are only gathered, each with
// the rows that it bills.

#include "invoicing/rules/invoice_creation.h"
#include "schema/klant_korting.h"
#include "schema/klpx.h"
#include "weighing/rules/products/surcharges.h"

#include <utility>
#include <vector>

namespace quendral::invoice_lines {

/// The customer whose document it is, and what the dialog chose for it.
struct Billing {
    Klpx customer;
    DocumentChoice choice;
    Klant_korting discount;
    QString lot;
    int firma = 0;
    Date date;
    /// A delivery note (levering) instead of an invoice.
    bool levering = false;
};

Klant_korting discountOf(const QString& code);

/// Which rows of the working lists a line bills.
struct LineSource {
    enum class Kind { None, Weighings, Surcharges, Container, FixedLine };
    Kind kind = Kind::None;
    QStringList weighings{}; ///< by `wg_code`
    qint64 record = 0;       ///< of a container or fixed line
};

/// The lines that the document of the working lists would have, before it is made, each with what it bills. Writes
/// nothing, and stamps no container or fixed line.
std::vector<std::pair<DocumentLine, LineSource>> gatheredLines(const Billing& billing, const WorkingLists& lists,
                                                               const std::vector<WeighingInvoiceRow>& weighings);

} // namespace quendral::invoice_lines

#pragma once

#include "printing/output/routes.h"

namespace quendral {

/// Prints a stored invoice or credit note with the report `factuur`, in its customer's language. On paper it is then
/// marked printed. A document that does not exist prints nothing and gives `Printed::NoData`.
PrintResult printInvoice(const QString& kind, const QString& number, const Route& route);

/// The same on the workstation's printer for invoices ("FAK").
PrintResult printInvoice(const QString& kind, const QString& number);

} // namespace quendral

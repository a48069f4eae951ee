#include "invoicing/print/invoice_print.h"

#include "invoicing/rules/invoice_report.h"
#include "platform/db/data.h"
#include "schema/klpx.h"

namespace quendral {

PrintResult printInvoice(const QString& kind, const QString& number, const Route& route)
{
    const auto data = invoiceReport(kind, number);
    if (!data)
        return {Printed::NoData};
    ReportRun run{.rapport = "factuur", .data = *data};
    run.taal = data->variable("Taal").text();
    const PrintResult result = runReport(run, route);
    if (result && std::holds_alternative<ToPrinter>(route))
        markPrinted(kind, number);
    return result;
}

PrintResult printInvoice(const QString& kind, const QString& number)
{
    return printInvoice(kind, number, ToPrinter{storedPrinterChoice("FAK")});
}

} // namespace quendral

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
    Route named = route;
    // The PDF printer names the file after the document, in its customer's language, as the print form does.
    if (auto* printer = std::get_if<ToPrinter>(&named); printer && printer->name.isEmpty())
        printer->name = documentFileName(kind, number, run.taal);
    const PrintResult result = runReport(run, named);
    if (result && std::holds_alternative<ToPrinter>(route))
        markPrinted(kind, number);
    return result;
}

PrintResult printInvoice(const QString& kind, const QString& number)
{
    return printInvoice(kind, number, ToPrinter{storedPrinterChoice("FAK")});
}

} // namespace quendral

#include "printing/output/services.h"

#include "lib/files/files.h"
#include "lib/interaction/errors.h"
#include "lib/translation/translation.h"
#include "platform/report/designer/designer.h"
#include "platform/report/preview/preview.h"
#include "printing/output/delivery.h"
#include "printing/output/report_folders.h"
#include "ui/form/form_registry.h"

namespace quendral {
namespace {

void showPreview(const ReportDocument& document, const PrintJob& job, bool modal)
{
    // A window of its own would be out of reach behind a modal form, and would go with a form that closes.
    const bool waits = modal || QApplication::activeModalWidget();
    auto preview = std::make_unique<ReportPreview>(document, waits ? QApplication::activeWindow() : nullptr);
    preview->addCommand("document-print", translated("Afdrukken op %1").arg(job.printer),
                        [job](const ReportDocument& pages) { reportingErrors([&] { printPages(pages, job); }); });
    preview->addCommand("document-save", translated("Bewaren als PDF"),
                        [](const ReportDocument& pages) { reportingErrors([&] { savePagesAsPdf(pages); }); });
    // Over the desk beside the stations' dock, as the forms' dialogs are, never over the bridges' weights.
    placeOverWorkspace(*preview, waits ? QApplication::activeWindow() : nullptr);
    if (waits) {
        preview->exec();
        return;
    }
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview.release()->show();
}

void showDesigner(const QString& path, const std::optional<ReportData>& data)
{
    ReportDesigner(path, reportFolders(), data, QApplication::activeWindow()).exec();
}

} // namespace

PrintServices printServices;
PrintDesktop printDesktop;

PrintDesktop::PrintDesktop()
    : installed(installedPrinters),
      defaultPrinter(defaultPrinterName),
      print(printReport),
      printInBackground(printReportInBackground),
      preview(showPreview),
      design(showDesigner),
      openFile(FileOpen)
{
}

} // namespace quendral

#include "printing/output/services.h"

#include "lib/files/files.h"
#include "lib/translation/translation.h"
#include "platform/report/designer/designer.h"
#include "platform/report/preview/preview.h"
#include "printing/output/delivery.h"
#include "printing/output/report_folders.h"

namespace quendral {
namespace {

void showPreview(const ReportDocument&, const PrintJob&, bool)
{
    throw Error(translated("%1 is niet beschikbaar").arg(translated("Scherm")));
}

void showDesigner(const QString& path, const std::optional<ReportData>&)
{
    throw Error(translated("%1 is niet beschikbaar").arg(path));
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

// Qt's printing library, in a library of its own: see system_printers.h.

#include "platform/base/os/system_printers.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace quendral {
namespace {

std::vector<SystemPrinter> printers()
{
    std::vector<SystemPrinter> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // A printer without a valid default size is listed as A4, so with 210 by 297 mm.
        const QPageSize paper = info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4);
        printers.push_back({info.printerName(), info.location(), paper.size(QPageSize::Millimeter),
                            std::max(paper.windowsId(), 0), info.isDefault()});
    }
    return printers;
}

QStringList names()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool ask(QString& printerName, int& paperSource)
{
    // Both dialogs work on this one object, so the name and source are read only after the second.
    // Cancelling the first leaves the caller's arguments untouched; the second's result does not
    // count.
    QPrinter printer;
    if (QPrintDialog(&printer).exec() != QDialog::Accepted)
        return false;
    QPageSetupDialog(&printer).exec();
    printerName = printer.printerName();
    paperSource = printer.paperSource();
    return true;
}

// Filled by position, so the order must stay that of the struct's members.
constexpr SystemPrintService service{printers, names, defaultName, ask};

} // namespace
} // namespace quendral

// C linkage keeps the symbol's name plain, as systemPrintService() looks it up by that string.
extern "C" const quendral::SystemPrintService* quendral_systemPrintService()
{
    return &quendral::service;
}

#pragma once

#include "platform/report/pages/document.h"
#include "platform/report/progress.h"

#include <exception>

namespace quendral {

/// The printer that a machine without printers has: it writes a file.
inline const QString pdfPrinterName = "PDF";

struct InstalledPrinter {
    QString name;
    QString location;
    QSizeF paper;      ///< Its default paper, in millimetres.
    int paperCode = 0; ///< The same as a paper size code; 256 when it has none.
    bool isDefault = false;
};

/// Never empty: without printers it is the PDF printer.
std::vector<InstalledPrinter> installedPrinters();
QString defaultPrinterName();

/// The upright size in millimetres of a paper size code (9 is A4, 11 is A5), for ReportOptions::paper.
std::optional<QSizeF> paperOfCode(int code);

/// The paper's size and orientation are the document's, and so is the range of pages: see ReportDocument::range().
struct PrintJob {
    QString printer; ///< In any letter case; empty is the default printer.
    int tray = 0;    ///< 1 upper, 2 lower, 3 middle, 4 manual and so on to 14 cassette; 0 is the printer's choice.
    int copies = 1;
    bool collate = false; ///< Whole copies one after the other, instead of each page several times.
    bool duplex = false;
    QString pdfFolder; ///< Where the PDF printer writes.
    QString pdfName;   ///< What the PDF printer's file is named after; the document's title when empty.
};

struct PrintedJob {
    QString printer;
    QString file; ///< What the PDF printer wrote; else empty.
};

/// Hands the pages to the printer and waits for that while timers run. Nothing when the user cancelled. Raises
/// ReportError for an unknown printer, one that refuses the job, or a document without pages.
[[nodiscard]] std::optional<PrintedJob> printReport(const ReportDocument& document, const PrintJob& job,
                                                    const ReportProgress& progress = {});

/// For a tick: returns at once, and later calls `done` with what was raised, or null.
void printReportInBackground(const ReportDocument& document, const PrintJob& job,
                             std::function<void(std::exception_ptr)> done);

} // namespace quendral

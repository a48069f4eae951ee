#pragma once

#include "printing/output/file_type.h"
#include "printing/output/report_run.h"
#include "printing/output/services.h"
#include "printing/printers/printer_choice.h"

// How any module runs a report:
//
//     runReport({"tarras", Cursor(Tarra::code)}, ToPrinter{storedPrinterChoice("LST")});

namespace quendral {

/// What came of a run. Of a failure, and of there being nothing to print, the user has been told.
enum class Printed { Made, Failed, Cancelled, NoData };

struct PrintResult {
    Printed outcome;
    QString file = {}; ///< The file that was made, if any.

    explicit operator bool() const { return outcome == Printed::Made; }
};

/// Lets several runs fill one file. It is opened, mailed or announced by the first run for which `more` is off.
struct Continuation {
    bool more = true;
    QString path = {};
    ReportDocument pages = {};
};

struct ToPrinter {
    PrinterChoice printer = {};
    QString name = {}; ///< What the PDF printer names its file after; empty for the report's.
};

/// The preview.
struct ToScreen {
    bool modal = true;
    PrinterChoice printer = {}; ///< For its print button.
    QString name = {};          ///< As for ToPrinter.
};

/// A file whose name is put in lower case and gets the type's extension.
struct ToFile {
    QString path = {}; ///< Empty to ask the user.
    FileType type = FileType::Pdf;
    bool silent = false; ///< No message says that it was made.
    Continuation* continuation = nullptr;
};

/// A temporary file, opened with the desktop's program for it.
struct ToViewer {
    FileType type = FileType::Pdf;
    QString name = {}; ///< Empty for the report's.
    Continuation* continuation = nullptr;
};

/// An attachment, mailed with the texts of a document code.
struct ToMail {
    QString bestandscode;
    MailRecipient recipient = {};
    FileType type = FileType::Pdf;
    QString name = {}; ///< Empty for the report's.
    Continuation* continuation = nullptr;
};

using Route = std::variant<ToPrinter, ToScreen, ToFile, ToViewer, ToMail>;

/// Runs a report to a route and waits for it, with progress. It raises nothing. Not for a tick or a transaction.
PrintResult runReport(const ReportRun& run, const Route& route);

// For a tick, and a report of a few rows such as a ticket: these show nothing and return at once. They raise Error for
// what is wrong with the report; else they later call `done` with what went wrong on the way, or with null.

void printWithoutWaiting(const ReportRun& run, const PrinterChoice& printer, PrintDesktop::Done done);
void printticket_pdf(const ReportRun& run, const QString& file, PrintDesktop::Done done);

} // namespace quendral

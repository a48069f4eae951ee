#pragma once

#include "platform/report/layout/report_data.h"
#include "platform/report/output/printer.h"

class QDialog;

namespace quendral {

/// Whom a report is mailed to: a contact person, else a customer (klant) or a supplier (leverancier).
struct MailRecipient {
    QString klt = {};
    QString lev = {};
    QString contact = {};
};

/// A file to be mailed with the texts of a document code.
struct ReportMail {
    QString attachment;
    QString bestandscode;
    MailRecipient recipient;
};

/// A printed document that may be due for the archive.
struct ArchiveDrop {
    QString bestandscode;
    /// The name that the print form gave it; empty when it gave none.
    QString fileName;
    bool archivedBefore = false;
    bool isList = false;
    /// Writes the document as a PDF; false, after a message, when that failed.
    std::function<bool(const QString& path)> writePdf;
};

/// What printing needs of the modules further down; `app` fills it in. Without `sendMail` no dialog offers e-mail.
/// Without `archive`, printing a document that should have been archived says that it was not.
struct PrintServices {
    /// False when the user cancelled; raises Error when it failed.
    std::function<bool(const ReportMail&)> sendMail;
    std::function<void(const ArchiveDrop&)> archive;
};

extern PrintServices printServices;

/// The desktop's printers and the windows that are no forms. Tests put their own in their place.
struct PrintDesktop {
    using Done = std::function<void(std::exception_ptr)>;

    PrintDesktop();

    std::function<std::vector<InstalledPrinter>()> installed;
    std::function<QString()> defaultPrinter;
    std::function<std::optional<PrintedJob>(const ReportDocument&, const PrintJob&, const ReportProgress&)> print;
    std::function<void(const ReportDocument&, const PrintJob&, Done)> printInBackground;
    /// Shows a document in the preview, whose print button uses this job.
    std::function<void(const ReportDocument&, const PrintJob&, bool modal)> preview;
    /// Runs the designer on a definition's file.
    std::function<void(const QString& path, const std::optional<ReportData>&)> design;
    std::function<bool(const QString& path)> openFile;
};

extern PrintDesktop printDesktop;

} // namespace quendral

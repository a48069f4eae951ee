#pragma once

#include "printing/output/services.h"
#include "support/report/printed.h"
#include "ui/form/form_registry.h"

namespace quendral {

/// Stands in for the desktop's printers, the preview, the designer and the mail for as long as it lives, and records
/// what they get. Make it a member of a fixture.
///
///     open("prttarra").choose("TmqOptionGroup1", "Printer").click("btOk");
///     EXPECT_THAT(desk.lastLines(), Contains("1-ABC-123 | 14.200"));
class ScriptedPrinting {
public:
    struct Print {
        PrintJob job;
        ReportDocument pages;
    };

    ScriptedPrinting();
    ScriptedPrinting(const ScriptedPrinting&) = delete;
    ~ScriptedPrinting();

    /// "Laser", the default, and "Matrix". A job for another printer fails.
    std::vector<InstalledPrinter> printers;

    std::vector<Print> prints;
    std::vector<ReportDocument> previews;
    std::vector<ReportMail> mails;
    QStringList openedFiles;
    QStringList designedFiles;

    /// What was printed or previewed last.
    const ReportDocument& last() const { return m_last; }
    QStringList lastLines() const { return printedLines(m_last); }

private:
    PrintedJob print(const ReportDocument& pages, const PrintJob& job);

    ReportDocument m_last;
};

/// The gallery of reports: previews each list of each registered list dialog on its sample arguments, in French and in
/// Dutch, and fails on an error or an untranslated caption. QUENDRAL_GALLERY=DIR saves FORM-NUMBER-LANGUAGE.pdf there.
/// Call it in a FormTest. Returns "FORM-NUMBER" of the lists that had nothing to print.
QStringList showListsInGallery(const std::vector<FormEntry>& except = {});

} // namespace quendral

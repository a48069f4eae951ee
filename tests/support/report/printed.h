#pragma once

#include "platform/base/decimal.h"
#include "platform/report/layout/layout.h"

namespace quendral {

/// Runs the text of a definition.
ReportDocument runReportSource(const QString& source, const ReportData& data, const ReportOptions& options = {});

/// What was printed: a line for the texts that stand side by side, each unwrapped, with " | " between them.
///
///     EXPECT_THAT(printedLines(document), Contains("Totaal: Klant 000012 | 24.500"));
QStringList printedLines(const ReportDocument& document);
/// Only the lines of one kind of band, such as the rows or the groups' totals.
QStringList printedLines(const ReportDocument& document, BandKind band);
/// All lines as one text, for HasSubstr.
std::string printedText(const ReportDocument& document);

/// The numbers on the last line that holds `label`, from left to right: `printedNumbers(document, "Totaal")`.
std::vector<Decimal> printedNumbers(const ReportDocument& document, const QString& label);

/// Writes NAME.pdf in the folder that QUENDRAL_GALLERY names, when it names one.
void saveReportInGallery(const ReportDocument& document, const QString& name);

/// The text of a PDF file as pdftotext reads it, laid out in columns.
QString textOfPdf(const QString& path);

} // namespace quendral

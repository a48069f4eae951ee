/*
 * Turns a laid-out report into plain lines, numbers or a PDF that a test can compare. The line and
 * number helpers share rowsOf, which gathers the text rows of the pages in page order, and lineOf,
 * which joins the marks of one row.
 */
#include "support/report/printed.h"

#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/report/definition/report_files.h"
#include "platform/report/output/file_output.h"
#include "platform/report/pages/text_rows.h"

namespace quendral {
namespace {

std::vector<TextRow> rowsOf(const ReportDocument& document)
{
    std::vector<TextRow> rows;
    for (int index = 0; index < document.pageCount(); ++index)
        std::ranges::move(textRows(document.page(index).marks), std::back_inserter(rows));
    return rows;
}

QString lineOf(const TextRow& row)
{
    QStringList texts;
    for (const PageMark& mark : row)
        texts << mark.unwrapped();
    return texts.join(" | ");
}

} // namespace

ReportDocument runReportSource(const QString& source, const ReportData& data, const ReportOptions& options)
{
    return layOutReport(parseReport(source), data, options).value();
}

QStringList printedLines(const ReportDocument& document)
{
    QStringList lines;
    std::ranges::transform(rowsOf(document), std::back_inserter(lines), lineOf);
    return lines;
}

QStringList printedLines(const ReportDocument& document, BandKind band)
{
    QStringList lines;
    for (const TextRow& row : rowsOf(document)) {
        // The first mark decides the band of the whole row.
        if (row.front().band == band)
            lines << lineOf(row);
    }
    return lines;
}

std::string printedText(const ReportDocument& document)
{
    return printedLines(document).join('\n').toStdString();
}

std::vector<Decimal> printedNumbers(const ReportDocument& document, const QString& label)
{
    std::vector<Decimal> numbers;
    for (const TextRow& row : rowsOf(document)) {
        if (!lineOf(row).contains(label))
            continue;
        // A later line with the label replaces the numbers found so far, also when it holds none
        // itself: after "Totaal | 5" and "Totaal | 8" the result is 8 alone.
        numbers.clear();
        for (const PageMark& mark : row) {
            if (const auto number = printedNumber(mark))
                numbers.push_back(*number);
        }
    }
    return numbers;
}

void saveReportInGallery(const ReportDocument& document, const QString& name)
{
    // Without the variable nothing is written, so ordinary runs leave no files.
    const QString folder = qEnvironmentVariable("QUENDRAL_GALLERY");
    if (folder.isEmpty())
        return;
    makeFolder(folder);
    EXPECT_TRUE(writeReport(document, ReportFormat::Pdf, QDir(folder).filePath(name + ".pdf")));
}

QString textOfPdf(const QString& path)
{
    // The final "-" sends the text to standard output, which ends up in result.output; -layout
    // keeps the columns side by side.
    const ProgramResult result = runProgram("pdftotext", {"-layout", path, "-"}, 60s);
    EXPECT_EQ(result.errors, "");
    return QString::fromUtf8(result.output);
}

} // namespace quendral

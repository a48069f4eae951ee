/*
 * Writes a report as plain text in Windows-1252, placing each text at the column that matches its
 * place on paper, with a form feed between pages.
 */
#include "platform/base/text.h"
#include "platform/io/formats/staged_file.h"
#include "platform/report/output/writers.h"
#include "platform/report/pages/bars.h"
#include "platform/report/pages/text_rows.h"

namespace quendral {
namespace {

/// The millimetres that a character stands for: so few that what fits in its place on paper does here too.
constexpr double pitch = 1.35;

QString lineOf(const TextRow& row, double margin)
{
    QString line;
    for (const PageMark& mark : row) {
        const double left = alignedLeft(mark.rect(), double(mark.text.size()) * pitch, mark.align);
        const qsizetype column = qRound((left - margin) / pitch);
        // With a margin of 10, a left side of 37 gives column 20. If the line already reaches that
        // far, the text follows after one space instead, so nothing is overwritten.
        line = padRight(line, std::max(column, line.isEmpty() ? 0 : line.size() + 1)) + mark.text;
    }
    return line;
}

QString textOf(const ReportPage& page, double margin)
{
    QString text;
    std::optional<double> lastBottom;
    for (const TextRow& row : textLines(page.marks)) {
        // A gap of more than 0.7 of the row's height becomes one empty line, however large it is.
        if (lastBottom && row.front().y - *lastBottom > row.front().height * 0.7)
            text += "\r\n";
        text += lineOf(row, margin) + "\r\n";
        lastBottom = row.front().y + row.front().height;
    }
    return text;
}

} // namespace

void writeText(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    StagedFile file(path);
    for (int index = 0; index < document.pageCount(); ++index) {
        const ReportPage page = document.page(index);
        // The leftmost mark of any kind becomes column 0; an empty page has no minimum to take.
        const double margin = page.marks.empty() ? 0 : std::ranges::min(page.marks, {}, &PageMark::x).x;
        file.write(toWindows1252((index > 0 ? "\f" : "") + textOf(page, margin)));
        watch.pageDone();
    }
    file.publish([&] { watch.commit(); });
}

} // namespace quendral

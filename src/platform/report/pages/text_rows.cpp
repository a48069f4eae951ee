/*
 * Reduces a placed page to rows of texts, for formats that cannot place things freely. Texts are
 * sorted by their tops, gathered into rows and then sorted from left to right. Splitting wrapped
 * texts into lines first gives each line its own top, and so its own row.
 */
#include "platform/report/pages/text_rows.h"

namespace quendral {
namespace {

/// Texts whose tops differ less than this, in millimetres, stand side by side.
constexpr float sameRow = 1.2f;

} // namespace

std::vector<TextRow> textRows(const std::vector<PageMark>& marks)
{
    std::vector<PageMark> texts;
    std::ranges::copy_if(marks, std::back_inserter(texts), [](const PageMark& mark) {
        return mark.kind == ReportItemKind::Text && !mark.text.isEmpty();
    });
    std::ranges::stable_sort(texts, {}, &PageMark::y);

    std::vector<TextRow> rows;
    for (PageMark& text : texts) {
        // Compared with the topmost text of the row, not the last: tops of 10, 11 and 11.5 give
        // two rows, as 11.5 is 1.5 below the first. Sorting by x must wait until all rows are
        // complete.
        if (rows.empty() || text.y - rows.back().front().y > sameRow)
            rows.emplace_back();
        rows.back().push_back(std::move(text));
    }
    for (TextRow& row : rows)
        std::ranges::stable_sort(row, {}, &PageMark::x);
    return rows;
}

std::vector<TextRow> textLines(const std::vector<PageMark>& marks)
{
    std::vector<PageMark> lines;
    for (const PageMark& mark : marks) {
        if (mark.kind != ReportItemKind::Text)
            continue;
        PageMark line = mark;
        line.height = float(mark.lineHeight());
        for (const QString& text : mark.lines()) {
            line.text = text;
            lines.push_back(line);
            line.y += line.height;
        }
    }
    return textRows(lines);
}

ReportPage flowingPage(const ReportDocument& document, int index)
{
    ReportPage page = document.page(index);
    const bool overflows = index + 1 < document.pageCount() && document.page(index + 1).isOverflow;
    std::erase_if(page.marks, [&](const PageMark& mark) {
        const bool isHeader = mark.band == BandKind::PageHeader || mark.band == BandKind::ColumnHeader;
        // If pages 2 and 3 overflow from page 1, the header stays on page 1 and the footer on page
        // 3. The first page of a document keeps its header even when it is an overflow page cut
        // from a longer run.
        return mark.isPageNumber || (isHeader && page.isOverflow && index > 0) ||
               (mark.band == BandKind::PageFooter && overflows);
    });
    return page;
}

std::optional<Decimal> printedNumber(const PageMark& mark)
{
    // Full stops are taken as marks between groups of digits, so 1.234 is parsed as 1234.
    return mark.type == ValueType::Number ? Decimal::parse(QString(mark.text).remove('.')) : std::nullopt;
}

} // namespace quendral

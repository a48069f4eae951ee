/*
 * Writes a report as one sheet, in two passes over its pages. The first gathers the columns from
 * the places of the texts, as the widths have to be known when the sheet is added. The second
 * turns each row of texts into cells and colours those that lie on a filled box.
 */
#include "platform/io/formats/spreadsheet.h"
#include "platform/report/output/writers.h"
#include "platform/report/pages/page_painter.h"
#include "platform/report/pages/text_rows.h"

namespace quendral {
namespace {

constexpr float sameEdge = 2;
constexpr double millimetresPerCharacter = 1.6;

/// A sheet's columns: one for each place at which the report's rows, captions or numbers begin.
class SheetColumns {
public:
    explicit SheetColumns(const ReportDocument& document)
    {
        for (int index = 0; index < document.pageCount(); ++index) {
            for (const PageMark& mark : document.page(index).marks) {
                if (mark.kind != ReportItemKind::Text)
                    continue;
                m_left = std::min(m_left, mark.x);
                m_right = std::max(m_right, mark.x + mark.width);
                // Other texts, such as titles, open no column of their own but do stretch the
                // outer bounds. The edge at m_left, added last, gives them a first column to stand
                // in.
                if (mark.band == BandKind::Detail || mark.band == BandKind::ColumnHeader ||
                    mark.type == ValueType::Number)
                    addEdge(mark.x);
            }
        }
        addEdge(m_left);
    }

    std::vector<double> widths() const
    {
        std::vector<double> all;
        // A column runs to the next edge and the last one to m_right: edges 10 and 42 with a right
        // side of 90 give 20 and 30 characters.
        for (auto edge = m_edges.begin(); edge != m_edges.end();) {
            const float left = *edge++;
            all.push_back(std::max(2.0, ((edge == m_edges.end() ? m_right : *edge) - left) / millimetresPerCharacter));
        }
        return all;
    }

    size_t columnAt(float x) const
    {
        // With edges 10 and 42, an x of 41 is in column 1 and one of 39 in column 0. What lies
        // left of all edges goes to column 0.
        return std::max<std::ptrdiff_t>(std::distance(m_edges.begin(), m_edges.upper_bound(x + sameEdge)) - 1, 0);
    }
    /// A text that is wider than its column and stands at the right belongs where it ends.
    size_t columnOf(const PageMark& mark) const
    {
        return mark.align == ReportAlign::Right ? lastColumnOf(mark) : columnAt(mark.x);
    }
    size_t lastColumnOf(const PageMark& mark) const
    {
        // Taking off twice the tolerance outweighs the one that columnAt() adds, so a text from 10
        // to 42 does not count as reaching the column at 42.
        return columnAt(std::max(mark.x, mark.x + mark.width - 2 * sameEdge));
    }

private:
    void addEdge(float x)
    {
        // Edges stay more than sameEdge apart, and the first one found wins: after 10, 11.5 is
        // dropped and 13 is added.
        if (const auto near = m_edges.lower_bound(x - sameEdge); near == m_edges.end() || *near > x + sameEdge)
            m_edges.insert(x);
    }

    std::set<float> m_edges;
    float m_left = 1000, m_right = 0;
};

std::optional<quint32> rgbOf(const QString& colour)
{
    return colour.isEmpty() ? std::nullopt : std::optional(QColor(colour).rgb() & RGB_MASK);
}

SheetCell cellOf(const PageMark& mark)
{
    const ReportStyle& style = *mark.style;
    SheetCell cell{mark.unwrapped(),
                   {.bold = style.bold,
                    .italic = style.italic,
                    .right = mark.align == ReportAlign::Right,
                    .size = style.size,
                    .colour = rgbOf(style.colour),
                    .fill = rgbOf(style.fill)}};
    if (const auto number = printedNumber(mark)) {
        cell.value = *number;
        // The printed text sets the format: 1.234,50 gives two decimals and grouping.
        cell.style.decimals = int(mark.text.section(',', 1).size());
        cell.style.grouped = mark.text.contains('.');
    } else if (mark.type == ValueType::Date || mark.type == ValueType::DateTime) {
        cell.value = Value::parse(mark.type, mark.text).value_or(cell.value);
    }
    return cell;
}

std::vector<SheetCell> cellsOf(const TextRow& row, const std::vector<PageMark>& boxes, const SheetColumns& columns)
{
    std::vector<SheetCell> cells;
    for (const PageMark& mark : row) {
        // Empty cells fill the gap up to the text's column. When that column is already taken, the
        // text lands in the next free cell to the right.
        cells.resize(std::max(cells.size(), columns.columnOf(mark)));
        cells.push_back(cellOf(mark));
        const bool isInOneColumn = columns.columnAt(mark.x) == columns.lastColumnOf(mark);
        cells.back().style.wrap = mark.text.contains('\n') || (mark.text.contains(softBreak) && isInOneColumn);
    }
    for (const PageMark& box : boxes) {
        // The top of the row decides: a box from 50 to 60 colours a row at 50 but not one at 60.
        if (row.front().y < box.y || row.front().y >= box.y + box.height)
            continue;
        cells.resize(std::max(cells.size(), columns.lastColumnOf(box) + 1));
        for (size_t column = columns.columnAt(box.x); column <= columns.lastColumnOf(box); ++column)
            cells[column].style.fill = rgbOf(box.style->fill);
    }
    return cells;
}

} // namespace

void writeSheet(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    SpreadsheetWriter sheet(path);
    const SheetColumns columns(document);
    sheet.addSheet(document.title(), columns.widths());
    for (int index = 0; index < document.pageCount(); ++index) {
        const ReportPage page = flowingPage(document, index);
        std::vector<PageMark> boxes;
        std::ranges::copy_if(page.marks, std::back_inserter(boxes), [](const PageMark& mark) {
            return mark.kind == ReportItemKind::Box && !mark.style->fill.isEmpty();
        });
        // An empty row parts the pages, except where a page merely continues the one before.
        if (index > 0 && !page.isOverflow)
            sheet.addRow({});
        for (const TextRow& row : textRows(page.marks))
            sheet.addRow(cellsOf(row, boxes, columns));
        watch.pageDone();
    }
    sheet.finish([&] { watch.commit(); });
}

} // namespace quendral

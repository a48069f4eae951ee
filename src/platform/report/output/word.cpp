#include "platform/io/formats/staged_file.h"
#include "platform/report/output/office_text.h"
#include "platform/report/output/writers.h"

namespace quendral {
namespace {

// Of the flowing form, in millimetres.
constexpr double flowMargin = 10;
constexpr double widestGap = 8;

void addInPlace(OfficeText& text, const ReportPage& page)
{
    QString fixed;
    for (const PageMark& mark : page.marks) {
        if (mark.kind != ReportItemKind::Text)
            fixed += text.drawing(mark);
    }
    // One frame for each line rather than for each text keeps a long list quick to open. Letters of another size need
    // their own, or they would push the baseline down.
    for (const TextRow& line : textLines(page.marks)) {
        std::map<double, TextRow> bySize;
        for (const PageMark& mark : line)
            bySize[mark.lineHeight()].push_back(mark);
        for (const auto& [height, row] : bySize)
            fixed += text.textFrame({0, row.front().y, page.paper.width(), height}, text.tabbed(row));
    }
    text.beginPage(page.paper, 0);
    text.add(text.paragraph(fixed));
}

/// A text that has its lines to itself can be one paragraph that wraps.
bool isRunningText(const TextRow& row)
{
    return row.size() == 1 && row.front().align == ReportAlign::Left;
}

/// What becomes a paragraph each, from top to bottom: a picture, a running text, or a line of texts.
std::vector<TextRow> paragraphsOf(const ReportPage& page)
{
    std::vector<TextRow> paragraphs;
    for (const TextRow& row : textRows(page.marks))
        std::ranges::copy(isRunningText(row) ? std::vector<TextRow>{row} : textLines(row),
                          std::back_inserter(paragraphs));
    for (const PageMark& mark : page.marks) {
        if (mark.kind == ReportItemKind::Picture || mark.kind == ReportItemKind::Barcode)
            paragraphs.push_back({mark});
    }
    std::ranges::stable_sort(paragraphs, {}, [](const TextRow& row) { return row.front().y; });
    return paragraphs;
}

void addFlowing(OfficeText& text, const ReportPage& page)
{
    std::optional<double> lastBottom;
    for (const TextRow& row : paragraphsOf(page)) {
        const PageMark& first = row.front();
        const bool isText = first.kind == ReportItemKind::Text;
        const QString above =
            text.length("fo:margin-top", std::clamp(first.y - lastBottom.value_or(first.y - 1), 0.0, widestGap));
        const QString indented =
            above + text.length("fo:margin-left", first.x) +
            text.length("fo:margin-right", std::max(0.0, page.paper.width() - first.rect().right() - 1));
        if (!isText)
            text.add(text.paragraph(text.inlinePicture(first), indented));
        else if (isRunningText(row))
            text.add(text.paragraph(text.span(first, first.unwrapped()), indented));
        else
            text.add(text.tabbed(row, above));
        lastBottom = first.y + (isText ? double(first.lines().size()) * first.lineHeight() : first.height);
    }
}

void writeOfficeText(const ReportDocument& document, const QString& path, WritingWatch& watch,
                     const std::function<void(OfficeText&, int)>& addPage)
{
    StagedFile file(path, "fodt");
    OfficeText text;
    for (int index = 0; index < document.pageCount(); ++index) {
        addPage(text, index);
        watch.pageDone();
    }
    file.write(text.finish(document.title()));
    file.publish([&] { watch.commit(); });
}

} // namespace

void writeWord(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    writeOfficeText(document, path, watch,
                    [&](OfficeText& text, int index) { addInPlace(text, document.page(index)); });
}

void writeWordFlow(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    writeOfficeText(document, path, watch, [&](OfficeText& text, int index) {
        const ReportPage page = flowingPage(document, index);
        if (index == 0 || !page.isOverflow)
            text.beginPage(page.paper, flowMargin);
        addFlowing(text, page);
    });
}

} // namespace quendral

/*
 * Writes a report as one HTML file in which every mark stands at its measured place on a
 * page-sized section. Texts become paragraphs, lines and boxes become inline SVG, and pictures and
 * barcodes are embedded as PNG, so the file refers to no others. One HtmlPages object serves the
 * whole document, because it remembers which styles already have a class. The result goes through
 * a staged file that is published after the last page.
 */
#include "platform/io/formats/staged_file.h"
#include "platform/report/output/writers.h"
#include "platform/report/pages/page_painter.h"

namespace quendral {
namespace {

// The title is filled in with arg(), so the style sheet may hold no other percent sign followed by
// a digit. `white-space: pre` keeps runs of spaces and stops the browser from breaking lines
// itself, as the layout has already done that.
const QString opening = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>%1</title><style>
body { margin: 0; background: #e4e7eb }
section { position: relative; margin: 6mm auto; background: white; overflow: hidden; break-after: page }
section > * { position: absolute; margin: 0; white-space: pre; font-kerning: none; overflow: visible }
@page { margin: 0 }
@media print { body { background: none } section { margin: 0 } }
</style></head><body>
)";

QString length(double millimetres)
{
    // QString::number() writes a decimal point whatever the user's locale, which CSS requires.
    return QString::number(millimetres, 'f', 2) + "mm";
}

QString placeOf(const PageMark& mark)
{
    return QString("left:%1;top:%2;width:%3;height:%4")
        .arg(length(mark.x), length(mark.y), length(mark.width), length(mark.height));
}

class HtmlPages {
public:
    QString page(const ReportPage& page)
    {
        QString html = QString(R"(<section style="width:%1;height:%2">)")
                           .arg(length(page.paper.width()), length(page.paper.height()));
        // As on paper, texts go on top of all else.
        std::vector<PageMark> marks = page.marks;
        // The partition must be stable, since marks that overlap are drawn in their order.
        std::ranges::stable_partition(marks, [](const PageMark& mark) { return mark.kind != ReportItemKind::Text; });
        for (const PageMark& mark : marks)
            html += '\n' + element(mark);
        // Taken after the loop, because element() adds the rules for styles that occur for the
        // first time. They are then put ahead of the section that needs them.
        const QString rules = std::exchange(m_newRules, {});
        return (rules.isEmpty() ? "" : "<style>" + rules + "</style>\n") + html + "</section>\n";
    }

private:
    QString element(const PageMark& mark)
    {
        switch (mark.kind) {
        case ReportItemKind::Text: return text(mark);
        // SVG starts a line at 0,0 when no start is given, so this runs from the top left corner
        // to the bottom right.
        case ReportItemKind::Line: return shape(mark, R"(line x2="100%" y2="100%")");
        case ReportItemKind::Box: return shape(mark, R"(rect width="100%" height="100%")");
        case ReportItemKind::Picture:
        case ReportItemKind::Barcode: break;
        }
        return QString(R"(<img style="%1" alt="%2" src="data:image/png;base64,%3">)")
            .arg(placeOf(mark), mark.text.toHtmlEscaped(), markAsPng(mark).toBase64());
    }

    QString text(const PageMark& mark)
    {
        const QString align = mark.align == ReportAlign::Right    ? ";text-align:right"
                              : mark.align == ReportAlign::Centre ? ";text-align:center"
                                                                  : "";
        // Overrides the size in the class, which is shared by all marks of the style, for a text
        // that is printed at another scale.
        const QString size = mark.scale == 1 ? "" : QString(";font-size:%1pt").arg(mark.letterSize());
        // Escaping comes before the line breaks are turned into tags, or the tags would show up as
        // text.
        return QString(R"(<p class="%1" style="%2">%3</p>)")
            .arg(classOf(mark), placeOf(mark) + align + size,
                 mark.lines().join('\n').toHtmlEscaped().replace('\n', "<br>"));
    }

    // Takes the mark by value, since it widens it for the browser only.
    static QString shape(PageMark mark, const QString& tag)
    {
        // A browser draws nothing in a picture without height or width.
        mark.width = std::max(mark.width, 0.02f);
        mark.height = std::max(mark.height, 0.02f);
        const ReportStyle& style = *mark.style;
        return QString(R"(<svg style="%1"><%2 fill="%3" stroke="%4" stroke-width="%5"/></svg>)")
            .arg(placeOf(mark), tag, style.fill.isEmpty() ? "none" : QColor(style.fill).name(), inkOf(style).name(),
                 length(style.pen));
    }

    QString classOf(const PageMark& mark)
    {
        // Keyed by the address of the style, so the styles must stay where they are until the last
        // page is written. The lookup adds an empty name for a new style, which is how a first use
        // is recognised.
        QString& name = m_classes[mark.style];
        if (!name.isEmpty())
            return name;
        // Drops quotes and other signs from the font's name, which would otherwise end the quoted
        // name in the rule early.
        static const QRegularExpression notInFontName(R"([^\w -])");
        const ReportStyle& style = *mark.style;
        // The new entry is already counted, so the first class is s1.
        name = QString("s%1").arg(m_classes.size());
        m_newRules +=
            QString(".%1{font:%2%3%4pt/%5 '%6',Arial,sans-serif;color:%7%8%9}")
                .arg(name, style.italic ? "italic " : "", style.bold ? "bold " : "", QString::number(style.size),
                     length(mark.lineHeight()), QString(style.font).remove(notInFontName), inkOf(style).name(),
                     style.fill.isEmpty() ? "" : ";background:" + QColor(style.fill).name(),
                     style.underline ? ";text-decoration:underline" : "");
        return name;
    }

    QHash<const ReportStyle*, QString> m_classes;
    QString m_newRules;
};

} // namespace

void writeHtml(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    StagedFile file(path);
    file.write(opening.arg(document.title().toHtmlEscaped()).toUtf8());
    HtmlPages pages;
    for (int index = 0; index < document.pageCount(); ++index) {
        file.write(pages.page(document.page(index)).toUtf8());
        watch.pageDone();
    }
    file.write("</body></html>\n");
    // Comes after the closing tags, so that a file is not put in place before it is whole.
    file.publish([&] { watch.commit(); });
}

} // namespace quendral

#include "platform/io/formats/staged_file.h"
#include "platform/report/output/writers.h"
#include "platform/report/pages/bars.h"
#include "platform/report/pages/page_painter.h"
#include "platform/report/pages/text_rows.h"

// Both Word forms are drafted in the Rich Text Format, whose lengths are twentieths of a point.

namespace quendral {
namespace {

/// Of the flowing form, in millimetres.
constexpr double flowMargin = 10;

QString word(const char* control, qint64 number)
{
    return '\\' + QLatin1String(control) + QString::number(number);
}

QString length(const char* control, double millimetres)
{
    return word(control, qRound(millimetres / millimetresPerPoint * 20));
}

QString escaped(const QString& text)
{
    QString result;
    for (const QChar character : text) {
        if (character == '\n')
            result += "\\line ";
        else if (character == '\\' || character == '{' || character == '}')
            result += '\\' + QString(character);
        else
            result += character.unicode() < 128 ? QString(character) : word("u", qint16(character.unicode())) + '?';
    }
    return result;
}

QString picture(const PageMark& mark)
{
    return "{\\pict\\pngblip" + length("picwgoal", mark.width) + length("pichgoal", mark.height) + '\n' +
           markAsPng(mark).toHex() + '}';
}

QString shapeProperty(const char* name, const QString& value)
{
    return QString("{\\sp{\\sn %1}{\\sv %2}}").arg(name, value);
}

/// A line, box, picture or barcode, fixed on its page behind the text.
QString shape(const PageMark& mark)
{
    constexpr int boxType = 1, lineType = 20, pictureType = 75;
    constexpr int unitsPerMillimetre = 36'000;
    const auto number = [](const char* name, int value) { return shapeProperty(name, QString::number(value)); };
    const auto colour = [&](const char* name, const QColor& c) {
        return number(name, c.red() | c.green() << 8 | c.blue() << 16);
    };
    const ReportStyle& style = *mark.style;

    QString properties;
    if (mark.kind == ReportItemKind::Picture || mark.kind == ReportItemKind::Barcode) {
        properties = number("shapeType", pictureType) + shapeProperty("pib", picture(mark)) + number("fLine", 0);
    } else {
        properties = number("shapeType", mark.kind == ReportItemKind::Line ? lineType : boxType) +
                     number("fLine", style.pen > 0) + colour("lineColor", inkOf(style)) +
                     number("lineWidth", qRound(style.pen * unitsPerMillimetre)) +
                     number("fFilled", !style.fill.isEmpty());
        if (!style.fill.isEmpty())
            properties += colour("fillColor", style.fill);
    }
    return "{\\shp{\\*\\shpinst" + length("shpleft", mark.x) + length("shptop", mark.y) +
           length("shpright", mark.x + mark.width) + length("shpbottom", mark.y + mark.height) +
           "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1" + properties + number("fBehindDocument", 1) + "}}\n";
}

class RichText {
public:
    /// The tables of fonts and colours come first in the file, so they are gathered from all pages.
    RichText(const ReportDocument& document, const QString& path) : m_file(path, "rtf")
    {
        for (int index = 0; index < document.pageCount(); ++index) {
            for (const PageMark& mark : document.page(index).marks)
                m_styles.try_emplace(mark.style, m_styles.size());
        }
        QStringList fonts(qsizetype(m_styles.size())), colours(2 * fonts.size());
        const auto entry = [](const QColor& c) {
            return word("red", c.red()) + word("green", c.green()) + word("blue", c.blue()) + ';';
        };
        for (const auto& [style, number] : m_styles) {
            fonts[number] = '{' + word("f", number) + ' ' + escaped(style->font) + ";}";
            colours[2 * number] = entry(inkOf(*style));
            colours[2 * number + 1] = entry(style->fill);
        }
        const QSizeF paper = document.paper(0);
        add("{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl" + fonts.join("") + "}{\\colortbl;" + colours.join("") +
            "}{\\info{\\title " + escaped(document.title()) + "}}" + length("paperw", paper.width()) +
            length("paperh", paper.height()) + '\n');
    }

    void add(const QString& text) { m_file.write(text.toLatin1()); }

    /// Begins a section, on a new page.
    void addSection(QSizeF paper, double margin)
    {
        add(QString(std::exchange(m_hasSection, true) ? "\\sect" : "") + "\\sectd\\sbkpage" +
            length("pgwsxn", paper.width()) + length("pghsxn", paper.height()) +
            (paper.width() > paper.height() ? "\\lndscpsxn" : "") + "\\marglsxn0\\margrsxn0" +
            length("margtsxn", margin) + length("margbsxn", margin) + '\n');
    }

    QString run(const PageMark& mark, const QString& text) const
    {
        const ReportStyle& style = *mark.style;
        const int number = m_styles.at(&style);
        return '{' + word("f", number) + word("fs", int(mark.letterSize() * 2)) + word("cf", 2 * number + 1) +
               (style.fill.isEmpty() ? "" : word("chcbpat", 2 * number + 2)) + (style.bold ? "\\b" : "") +
               (style.italic ? "\\i" : "") + (style.underline ? "\\ul" : "") + ' ' + escaped(text) + '}';
    }

    /// The end of a paragraph's format and its content: texts side by side, each at a tab stop of its own.
    QString tabbed(const TextRow& row) const
    {
        QString stops, texts;
        for (const PageMark& mark : row) {
            stops += mark.align == ReportAlign::Right ? "\\tqr" : mark.align == ReportAlign::Centre ? "\\tqc" : "";
            stops += length("tx", std::max(0.1, alignedLeft(mark.rect(), 0, mark.align)));
            texts += "\\tab" + run(mark, mark.text);
        }
        return stops + texts + "\\par\n";
    }

    void finish(WritingWatch& watch)
    {
        add("}");
        m_file.publish([&] { watch.commit(); });
    }

private:
    StagedFile m_file;
    std::map<const ReportStyle*, int> m_styles;
    bool m_hasSection = false;
};

double heightOf(const TextRow& row)
{
    return std::ranges::max(row, {}, &PageMark::lineHeight).lineHeight();
}

/// The paragraphs of a page as running text. A text that has its lines to itself is one paragraph that wraps.
void addFlowing(RichText& text, const ReportPage& page)
{
    std::vector<TextRow> blocks;
    for (const PageMark& mark : page.marks) {
        if (mark.kind == ReportItemKind::Picture || mark.kind == ReportItemKind::Barcode)
            blocks.push_back({mark});
    }
    for (const TextRow& row : textRows(page.marks)) {
        const bool isParagraph = row.size() == 1 && row.front().align == ReportAlign::Left;
        std::ranges::copy(isParagraph ? std::vector<TextRow>{row} : textLines(row), std::back_inserter(blocks));
    }
    std::ranges::stable_sort(blocks, {}, [](const TextRow& block) { return block.front().y; });

    constexpr double widestGap = 8;
    std::optional<double> lastBottom;
    for (const TextRow& block : blocks) {
        const PageMark& first = block.front();
        const bool isText = first.kind == ReportItemKind::Text;
        text.add("\\pard\\plain" +
                 length("sb", std::clamp(first.y - lastBottom.value_or(first.y - 1), 0.0, widestGap)));
        if (!isText)
            text.add(length("li", first.x) + picture(first) + "\\par\n");
        else if (block.size() == 1 && first.align == ReportAlign::Left)
            text.add(length("li", first.x) +
                     length("ri", std::max(0.0, page.paper.width() - first.rect().right() - 1)) +
                     text.run(first, first.unwrapped()) + "\\par\n");
        else
            text.add(text.tabbed(block));
        lastBottom = first.y + (isText ? double(first.lines().size()) * heightOf(block) : first.height);
    }
}

} // namespace

void writeWord(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    RichText text(document, path);
    for (int index = 0; index < document.pageCount(); ++index) {
        const ReportPage page = document.page(index);
        text.addSection(page.paper, 0);
        // One frame for each line rather than for each text keeps a long list quick to open.
        for (const TextRow& row : textLines(page.marks)) {
            text.add("\\pard\\plain\\phpg\\pvpg\\posx1\\wraparound" + length("posy", row.front().y) +
                     length("absw", page.paper.width() - 0.5) + length("sl", -heightOf(row)) + text.tabbed(row));
        }
        text.add("\\pard\\plain\\fs2 ");
        for (const PageMark& mark : page.marks) {
            if (mark.kind != ReportItemKind::Text)
                text.add(shape(mark));
        }
        text.add("\\par\n");
        watch.pageDone();
    }
    text.finish(watch);
}

void writeWordFlow(const ReportDocument& document, const QString& path, WritingWatch& watch)
{
    RichText text(document, path);
    for (int index = 0; index < document.pageCount(); ++index) {
        const ReportPage page = flowingPage(document, index);
        if (index == 0 || !page.isOverflow)
            text.addSection(page.paper, flowMargin);
        addFlowing(text, page);
        watch.pageDone();
    }
    text.finish(watch);
}

} // namespace quendral

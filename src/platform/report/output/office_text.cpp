/*
 * Builds one flat OpenDocument file as strings of XML. The functions for paragraphs, spans and
 * shapes return markup that refers to styles by name, while style() and beginPage() collect the
 * definitions on the side. Callers nest these pieces, hand whole paragraphs to add() and call
 * finish() last, because the styles stand before the body and are only complete then. beginPage()
 * works through the next paragraph that is made, so the order of calls matters.
 */
#include "platform/report/output/office_text.h"

#include "platform/report/pages/bars.h"
#include "platform/report/pages/page_painter.h"

namespace quendral {
namespace {

// finish() fills in the title, the styles and the master pages. The body has no placeholder: it
// follows as bytes, after which finish() closes the three tags left open here.
const QString opening = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text"
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/">
<office:meta><dc:title>%1</dc:title></office:meta>
<office:styles><style:style style:name="Frame" style:family="graphic"/></office:styles>
<office:automatic-styles>%2</office:automatic-styles>
<office:master-styles>%3</office:master-styles>
<office:body><office:text>
)";

QString attribute(const char* name, const QString& value)
{
    // The leading space lets attributes be joined by plain addition. Values are escaped here, so
    // callers pass them raw.
    return QString(R"( %1="%2")").arg(name, value.toHtmlEscaped());
}

QString element(const char* name, const QString& attributes, const QString& content = {})
{
    // One arg() call fills all places in a single pass, so a %1 in a report's text survives.
    // Content is not escaped here: it has to be markup already.
    return QString("<%1%2>%3</%1>").arg(name, attributes, content);
}

QString sizeOf(const QRectF& rect)
{
    return OfficeText::length("svg:width", rect.width()) + OfficeText::length("svg:height", rect.height());
}

QString placeOf(const QRectF& rect)
{
    return OfficeText::length("svg:x", rect.x()) + OfficeText::length("svg:y", rect.y()) + sizeOf(rect);
}

QString imageOf(const PageMark& mark)
{
    return element("draw:image", {}, element("office:binary-data", {}, markAsPng(mark).toBase64()));
}

const QString unfilled = R"( draw:fill="none")";
// Built from unfilled when the program starts, so it has to stay below it.
const QString seeThrough = unfilled + R"( fo:border="none" fo:padding="0mm" style:background-transparency="100%")";

} // namespace

QString OfficeText::length(const char* name, double millimetres)
{
    return attribute(name, QString::number(millimetres, 'f', 2) + "mm");
}

QString OfficeText::style(const QString& definition)
{
    // The lookup itself inserts an empty name, so size() already counts the new entry and the
    // first style is S1. A definition starts with attributes and holds its own '>', so finish()
    // only adds the end tag.
    QString& name = m_styles[definition];
    if (name.isEmpty())
        name = QString("S%1").arg(m_styles.size());
    return name;
}

void OfficeText::beginPage(QSizeF paper, double margin)
{
    // Set before the early return, as a known size still has to begin a page. Sizes are rounded:
    // 209.9 by 297 gives Page210x297, and later calls with that name keep the first layout and
    // margin.
    m_nextMasterPage = QString("Page%1x%2").arg(qRound(paper.width())).arg(qRound(paper.height()));
    const QString name = attribute("style:name", m_nextMasterPage);
    if (m_masterPages.contains(name))
        return;
    const QString layout =
        length("fo:page-width", paper.width()) + length("fo:page-height", paper.height()) +
        attribute("style:print-orientation", paper.width() > paper.height() ? "landscape" : "portrait") +
        length("fo:margin-top", margin) + length("fo:margin-bottom", margin) + length("fo:margin-left", 0) +
        length("fo:margin-right", 0);
    m_pageLayouts += element("style:page-layout", name, element("style:page-layout-properties", layout));
    m_masterPages += element("style:master-page", name + attribute("style:page-layout-name", m_nextMasterPage));
}

QString OfficeText::paragraph(const QString& content, const QString& format, const QString& tabStops)
{
    // Takes the name away, so that only one paragraph breaks the page. tabbed() ends here too, so
    // paragraphs inside frames have to be made before beginPage() is called.
    const QString page =
        m_nextMasterPage.isEmpty() ? "" : attribute("style:master-page-name", std::exchange(m_nextMasterPage, {}));
    // Its own letters are tiny, so that only its texts decide its height.
    const QString name = style(R"(style:family="paragraph")" + page + '>' +
                               element("style:paragraph-properties", format, element("style:tab-stops", {}, tabStops)) +
                               element("style:text-properties", attribute("fo:font-size", "2pt")));
    return element("text:p", attribute("text:style-name", name), content);
}

QString OfficeText::tabbed(const TextRow& row, const QString& format)
{
    QString stops, content;
    for (const PageMark& mark : row) {
        const char* type = mark.align == ReportAlign::Right    ? "right"
                           : mark.align == ReportAlign::Centre ? "center"
                                                               : "left";
        // A width of 0 gives the point that the text is aligned to, where its stop belongs. A tab
        // passes over a stop at the very start of the line, hence at least 0.1 mm.
        const double position = std::max(0.1, alignedLeft(mark.rect(), 0, mark.align));
        stops += element("style:tab-stop", length("style:position", position) + attribute("style:type", type));
        content += "<text:tab/>" + span(mark, mark.text);
    }
    return paragraph(content, format, stops);
}

QString OfficeText::span(const PageMark& mark, const QString& text)
{
    const ReportStyle& look = *mark.style;
    // The size is rounded down to half points: 9.8 becomes 9.5.
    const QString letters =
        attribute("fo:font-family", look.font) + attribute("fo:color", inkOf(look).name()) +
        attribute("fo:font-size", QString("%1pt").arg(std::floor(mark.letterSize() * 2) / 2)) +
        attribute("fo:font-weight", look.bold ? "bold" : "normal") +
        attribute("fo:font-style", look.italic ? "italic" : "normal") +
        attribute("style:text-underline-style", look.underline ? "solid" : "none") +
        attribute("fo:background-color", look.fill.isEmpty() ? "transparent" : QColor(look.fill).name());
    const QString name = style(R"(style:family="text">)" + element("style:text-properties", letters));
    // Escaping comes first, or it would spoil the tags that are put in after it. Readers collapse
    // runs of spaces, so the second of two becomes a tag.
    return element("text:span", attribute("text:style-name", name),
                   text.toHtmlEscaped().replace("  ", " <text:s/>").replace('\n', "<text:line-break/>"));
}

QString OfficeText::inlinePicture(const PageMark& mark)
{
    return element("draw:frame", attribute("text:anchor-type", "as-char") + sizeOf(mark.rect()), imageOf(mark));
}

QString OfficeText::fixed(const QString& looks, bool isFrame)
{
    static const QString onPage =
        R"( style:wrap="run-through" style:run-through="foreground" style:vertical-rel="page")"
        R"( style:vertical-pos="from-top" style:horizontal-pos="from-left" style:horizontal-rel="page")";
    const QString name =
        style(R"(style:family="graphic")" + (isFrame ? attribute("style:parent-style-name", "Frame") : "") + '>' +
              element("style:graphic-properties", onPage + looks));
    // Each call takes the next layer, so the order in which shapes are made decides which one
    // covers the other.
    return attribute("draw:style-name", name) + attribute("text:anchor-type", "paragraph") +
           attribute("draw:z-index", QString::number(m_layer++));
}

QString OfficeText::drawing(const PageMark& mark)
{
    const QRectF rect = mark.rect();
    if (mark.kind == ReportItemKind::Picture || mark.kind == ReportItemKind::Barcode)
        return element("draw:frame", fixed(seeThrough, true) + placeOf(rect), imageOf(mark));

    const ReportStyle& look = *mark.style;
    const QString looks = attribute("draw:stroke", look.pen > 0 ? "solid" : "none") +
                          length("svg:stroke-width", look.pen) + attribute("svg:stroke-color", inkOf(look).name()) +
                          (look.fill.isEmpty() ? unfilled
                                               : attribute("draw:fill", "solid") +
                                                     attribute("draw:fill-color", QColor(look.fill).name()));
    if (mark.kind == ReportItemKind::Box)
        return element("draw:rect", fixed(looks, false) + placeOf(rect));
    // Whatever kind is left becomes a line from the top left to the bottom right of its rectangle,
    // so the caller has to keep texts out.
    return element("draw:line", fixed(looks, false) + length("svg:x1", rect.left()) + length("svg:y1", rect.top()) +
                                    length("svg:x2", rect.right()) + length("svg:y2", rect.bottom()));
}

QString OfficeText::textFrame(const QRectF& rect, const QString& paragraphs)
{
    return element("draw:frame", fixed(seeThrough, true) + placeOf(rect), element("draw:text-box", {}, paragraphs));
}

QByteArray OfficeText::finish(const QString& title) const
{
    QString styles = m_pageLayouts;
    for (const auto& [definition, name] : m_styles.asKeyValueRange())
        styles += "\n<style:style" + attribute("style:name", name) + ' ' + definition + "</style:style>";
    return opening.arg(title.toHtmlEscaped(), styles, m_masterPages).toUtf8() + m_body +
           "</office:text></office:body></office:document>\n";
}

} // namespace quendral

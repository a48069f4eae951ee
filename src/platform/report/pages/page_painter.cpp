/*
 * Paints the marks of a page in two passes, first fills, pictures, bars and lines, then the texts.
 * Fonts, colours and metrics are made once for each style and found again by the style's address.
 * The painter's current pen and font are tracked through the tools in hand, so they are set again
 * just when the style changes. On a PDF, lines of text that recur are drawn from stored glyphs. A
 * barcode can also be painted alone into an image, to be written as a PNG.
 */
#include "platform/report/pages/page_painter.h"

#include "platform/report/pages/bars.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QTextLayout>

namespace quendral {
namespace {

// Fonts come in whole pixels, so the painting is done in tenths of a point.
constexpr double unitsPerPoint = 10;
// About 28.35 units, so a letter size of 7.65 points can be asked for as 76 pixels.
constexpr double unitsPerMillimetre = unitsPerPoint / millimetresPerPoint;

QRectF inUnits(const QRectF& rect)
{
    return {rect.topLeft() * unitsPerMillimetre, rect.size() * unitsPerMillimetre};
}

/// The text in the painter's font as one run of glyphs, with its baseline at 0. Empty when drawText() would write more
/// than that: a line under it, or parts in other fonts.
QGlyphRun glyphsOf(const QPainter& painter, const QString& text)
{
    if (painter.font().underline())
        return {};
    QTextLayout layout(text, painter.font(), painter.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = line.glyphRuns();
    // A line without glyphs, such as an empty one, also ends here and is left to drawText().
    if (runs.size() != 1)
        return {};
    QList<QPointF> positions = runs.front().positions();
    // The layout measures from the top of the line, while drawGlyphRun() is given the baseline.
    for (QPointF& position : positions)
        position.ry() -= line.ascent();
    runs.front().setPositions(positions);
    return runs.front();
}

} // namespace

QColor inkOf(const ReportStyle& style)
{
    return style.colour.isEmpty() ? QColor(Qt::black) : QColor(style.colour);
}

PagePainter::Tools& PagePainter::toolsFor(const ReportStyle* style)
{
    if (const auto known = m_tools.find(style); known != m_tools.end())
        return known->second;
    const TextMetrics metrics(*style);
    const QFont font = fontFor(*style, qRound(style->size * unitsPerPoint));
    // The map leaves its elements where they are when it grows. The tools in hand and the keys of
    // the shapes are addresses of these elements, so a container that moves them would break both.
    return m_tools.emplace(style, Tools{metrics, font, inkOf(*style), style->fill, metrics.ascent()}).first->second;
}

void PagePainter::paint(QPainter& painter, const std::vector<PageMark>& marks, double scale)
{
    m_reusesShapes = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    // Marks are painted in units, so the painter's own scale is divided by the units in a
    // millimetre.
    painter.scale(scale / unitsPerMillimetre, scale / unitsPerMillimetre);
    // Texts go on top of all else, which also saves changing pens for each row.
    for (const PageMark& mark : marks)
        paintShape(painter, mark);
    // The first pass sets pens but no fonts, so the first text has to set both.
    m_inHand = nullptr;
    for (const PageMark& mark : marks) {
        if (mark.kind == ReportItemKind::Text)
            paintText(painter, mark);
    }
    painter.restore();
}

void PagePainter::paintShape(QPainter& painter, const PageMark& mark)
{
    const Tools& tools = toolsFor(mark.style);
    const QRectF rect = inUnits(mark.rect());
    if (tools.fill.isValid())
        painter.fillRect(rect, tools.fill);

    if (mark.kind == ReportItemKind::Picture) {
        painter.drawImage(rect, *mark.picture);
    } else if (mark.kind == ReportItemKind::Barcode) {
        for (const QRectF& bar : barsOf(mark))
            painter.fillRect(inUnits(bar), Qt::black);
    } else if (mark.kind != ReportItemKind::Text && mark.style->pen > 0) {
        // The tools in hand may be left from the texts of an earlier page, whose pen has a square
        // cap. The cap shows that the pen still has to be set, even though the style is the same.
        if (std::exchange(m_inHand, &tools) != &tools || painter.pen().capStyle() != Qt::FlatCap)
            painter.setPen(
                {tools.ink, mark.style->pen * unitsPerMillimetre, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin});
        if (mark.kind == ReportItemKind::Line)
            painter.drawLine(rect.topLeft(), rect.bottomRight());
        else
            painter.drawRect(rect);
    }
}

void PagePainter::paintText(QPainter& painter, const PageMark& mark)
{
    Tools& tools = toolsFor(mark.style);
    if (std::exchange(m_inHand, &tools) != &tools) {
        painter.setFont(tools.font);
        painter.setPen(tools.ink);
    }
    if (mark.scale != 1) {
        // Rounded down, so that the letters do not become wider than the scale allows.
        painter.setFont(fontFor(*mark.style, int(mark.letterSize() * unitsPerPoint)));
        // The painter now has a font that is not the style's own, so the next text must set it
        // again.
        m_inHand = nullptr;
    }

    // A shrunk text also uses the full ascent, and so stands on the same baseline as its
    // neighbours.
    double baseline = mark.y + tools.ascent;
    const auto paintLine = [&](const QString& line) {
        // Left alignment does not use the width, which saves measuring the line.
        const double width = mark.align == ReportAlign::Left ? 0 : tools.metrics.width(line) * mark.scale;
        const QPointF at = QPointF(alignedLeft(mark.rect(), width, mark.align), baseline) * unitsPerMillimetre;
        // The key of a shape has no scale in it, so shrunk texts must stay out of the shapes.
        if (mark.scale == 1)
            drawLine(painter, tools, at, line);
        else
            painter.drawText(at, line);
        baseline += mark.lineHeight();
    };
    if (mark.text.contains('\n') || mark.text.contains(softBreak))
        std::ranges::for_each(mark.lines(), paintLine);
    else
        paintLine(mark.text);
}

void PagePainter::drawLine(QPainter& painter, const Tools& tools, QPointF baseline, const QString& line)
{
    if (!m_reusesShapes) {
        painter.drawText(baseline, line);
        return;
    }
    // Beyond a few thousand, most are numbers that do not come again.
    constexpr qsizetype mostShapes = 8192;
    const std::pair key(&tools, line);
    // Clearing has to come before the reference below is taken, as it would leave that dangling.
    if (m_shapes.size() >= mostShapes && !m_shapes.contains(key))
        m_shapes.clear();
    // A text seen once may not come again, and laying it out costs more than drawing it.
    Shape& shape = m_shapes[key];
    // The first use counts to 1 and draws plainly, the second counts to 2 and lays the text out,
    // and later ones find the count at 2 and leave the glyphs alone.
    if (shape.uses < 2 && ++shape.uses == 2)
        shape.glyphs = glyphsOf(painter, line);
    if (shape.glyphs.isEmpty())
        painter.drawText(baseline, line);
    else
        painter.drawGlyphRun(baseline, shape.glyphs);
}

QByteArray markAsPng(const PageMark& mark)
{
    QImage image;
    if (mark.kind == ReportItemKind::Picture) {
        image = *mark.picture;
    } else {
        constexpr double scale = pictureResolution / 25.4;
        // At 300 dots per inch, a mark 50 mm wide becomes 591 dots. A very thin one still gets one
        // dot, as an image without any cannot be painted on.
        image = QImage((mark.rect().size() * scale).toSize().expandedTo({1, 1}), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Moves the mark's corner to the image's corner, since marks are placed from the corner of
        // the paper.
        painter.translate(-mark.rect().topLeft() * scale);
        PagePainter().paint(painter, {mark}, scale);
    }
    QBuffer png;
    image.save(&png, "PNG");
    return png.data();
}

} // namespace quendral

/*
 * Draws the design canvas from the current design, without changing it. Each repaint goes from
 * back to front: ruler, bands with their bars and grid, items, and finally the selection. Items
 * are turned into the marks that the page painter takes, but showing their expressions. Positions
 * come from rectOf(), which the mouse handling uses as well, so what is seen is also what can be
 * grabbed.
 */
#include "platform/report/definition/options.h"
#include "platform/report/designer/canvas.h"
#include "platform/report/pages/page_painter.h"

namespace quendral {
namespace {

const QColor desk(0xc9, 0xcf, 0xd6), bar(0xe9, 0xec, 0xf0), grid(0xee, 0xf1, 0xf4), outline(0xb4, 0xbc, 0xc6),
    ink(0x3c, 0x46, 0x52);

// Joins the parts that are there, so a group header shows its caption, the group's key and its
// condition in brackets. The group index is looked up for bands of a group only. bandKindNames()
// has to follow the order of BandKind.
QString captionOf(const ReportBand& band, const ReportDefinition& definition)
{
    QStringList parts{bandKindNames()[size_t(band.kind)].caption};
    parts << (band.isOfGroup() ? definition.groups[band.group].key : "") << band.over
          << (band.when.isEmpty() ? "" : '[' + band.when + ']');
    parts.removeAll("");
    return parts.join("   ");
}

/// An item as it is designed: with its expressions in place of their values.
PageMark markOf(const ReportItem& item, const ReportStyle& style)
{
    const QRectF& rect = item.rect;
    // The mark keeps a pointer to the style, which must therefore outlive it.
    PageMark mark{{.kind = item.kind,
                   .align = item.align,
                   .x = float(rect.x()),
                   .y = float(rect.y()),
                   .width = float(rect.width()),
                   .height = float(rect.height()),
                   .style = &style},
                  item.content};
    // A picture's content is shown as text too; paintItems() hatches its area to tell it apart.
    if (item.kind == ReportItemKind::Picture)
        mark.kind = ReportItemKind::Text;
    // Wraps to as many lines as the height holds, and at least one. The tenth of a line forgives
    // rounded heights: 8 mm at 4.2 mm a line is 1.9, plus 0.1 just makes 2.
    if (mark.kind == ReportItemKind::Text)
        TextMetrics(style).wrap(mark.text, rect.width() + 0.01,
                                std::max(1, int(rect.height() / mark.lineHeight() + 0.1)));
    return mark;
}

} // namespace

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), desk);
    paintRuler(painter);
    for (int band = 0; band < bandCount(); ++band)
        paintBand(painter, band);
    // A second pass, because an item may stick out of its band while it is dragged; the paper of
    // the next band would otherwise cover it.
    for (int band = 0; band < bandCount(); ++band)
        paintItems(painter, band);
    paintSelection(painter);
}

void DesignCanvas::paintRuler(QPainter& painter) const
{
    painter.save();
    painter.setPen(ink);
    painter.setFont(fontFor({font().family()}, 10));
    // A tick every 5 mm, with a longer one and a number every 10. The offset by margin lines them
    // up with the left edge of the bands.
    for (int millimetre = 0; millimetre <= m_design.definition().page.bodyWidth(); millimetre += 5) {
        const int x = margin + qRound(millimetre * m_scale);
        painter.drawLine(x, rulerHeight - (millimetre % 10 == 0 ? 7 : 4), x, rulerHeight);
        if (millimetre % 10 == 0)
            painter.drawText(QRect(x - 15, 0, 30, rulerHeight - 7), Qt::AlignCenter, QString::number(millimetre));
    }
    painter.restore();
}

void DesignCanvas::paintBand(QPainter& painter, int band) const
{
    const ReportDefinition& definition = m_design.definition();
    const QRectF area = rectOf(band);
    const QRectF title(area.left(), area.top() - barHeight, area.width(), barHeight);
    // With items selected, currentBand() gives the band of the first one, so it alone does not
    // tell whether the band itself is selected.
    const bool isSelected = m_design.selectedItems().empty() && m_design.currentBand() == band;
    painter.fillRect(title, isSelected ? palette().highlight().color() : bar);
    painter.setPen(isSelected ? palette().highlightedText().color() : ink);
    painter.drawText(title.adjusted(6, 0, -6, 0), Qt::AlignVCenter, captionOf(definition.bands[band], definition));

    // Beside a label's own width come the other labels.
    const bool isDetail = definition.bands[band].kind == BandKind::Detail;
    const QRectF paper(area.topLeft(),
                       QSizeF(isDetail ? definition.page.labelWidth() * m_scale : area.width(), area.height()));
    painter.fillRect(paper, Qt::white);
    painter.setPen(grid);
    for (double x = paper.left(); x < paper.right(); x += 5 * m_scale)
        painter.drawLine(QLineF(x, paper.top(), x, paper.bottom()));
    for (double y = paper.top(); y < paper.bottom(); y += 5 * m_scale)
        painter.drawLine(QLineF(paper.left(), y, paper.right(), y));
    painter.setPen(outline);
    painter.drawLine(QLineF(area.bottomLeft(), area.bottomRight()));
}

void DesignCanvas::paintItems(QPainter& painter, int band) const
{
    const ReportDefinition& definition = m_design.definition();
    const auto& items = definition.bands[band].items;
    // A deque, since the marks point to these styles. A vector would move them when it grows and
    // leave the pointers dangling.
    std::deque<ReportStyle> styles;
    std::vector<PageMark> marks;
    for (const ReportItem& item : items)
        marks.push_back(markOf(item, styles.emplace_back(definition.completed(item.style))));
    // Marks are in millimetres from the band's corner. The outlines below use rectOf(), which
    // already counts from the widget's corner, so the transform has to be reset first.
    painter.translate(rectOf(band).topLeft());
    PagePainter().paint(painter, marks, m_scale);
    painter.resetTransform();

    painter.setPen(QPen(outline, 1, Qt::DotLine));
    for (int item = 0; item < std::ssize(items); ++item) {
        if (items[item].kind == ReportItemKind::Picture)
            painter.fillRect(rectOf({band, item}), QBrush(outline, Qt::BDiagPattern));
        if (items[item].kind != ReportItemKind::Line)
            painter.drawRect(rectOf({band, item}));
    }
}

void DesignCanvas::paintSelection(QPainter& painter) const
{
    const QColor accent = palette().highlight().color();
    painter.setPen(accent);
    for (const ItemPlace place : m_design.selectedItems()) {
        painter.drawRect(rectOf(place));
        for (const auto& handle : handlesOf(rectOf(place)))
            painter.fillRect(handle.first, accent);
    }
    painter.setPen(QPen(accent, 1, Qt::DashLine));
    // The frame is empty except while one is being drawn.
    if (!m_frame.isEmpty())
        painter.drawRect(m_frame);
}

} // namespace quendral

/*
 * Shows the pages below one another in a scrolling view. Page positions are kept in millimetres,
 * and one scale turns them into pixels for the scroll bars and for painting. Zooming and fitting
 * both go through setScale(), which sets the ranges of the bars anew and restores the place.
 * Scrolling determines the current page, and painting draws the pages that are in sight.
 */
#include "platform/report/preview/page_view.h"

#include "platform/base/log.h"

#include <QScrollBar>

namespace quendral {
namespace {

constexpr double gap = 4; ///< Around the pages, in millimetres.
constexpr double leastZoom = 0.2, mostZoom = 5;
const QColor desk(0x8a, 0x93, 0x9d);

} // namespace

PageView::PageView(const ReportDocument& document) : m_document(document), m_tops{0}, m_scale(trueScale())
{
    for (int index = 0; index < document.pageCount(); ++index) {
        // There is one top more than there are pages: two pages of 297 mm give 0, 301 and 602,
        // where the last is the end of the pages. A sheet itself begins one gap below its top.
        m_tops.push_back(m_tops.back() + gap + document.paper(index).height());
        m_widest = std::max(m_widest, document.paper(index).width());
    }
    setFrameShape(QFrame::NoFrame);
    // A bar that comes and goes would change the width that the pages are fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

int PageView::pageAt(double millimetres) const
{
    const auto page = std::ranges::upper_bound(m_tops, millimetres) - m_tops.begin() - 1;
    // The end of the pages counts as the last page, and a document without pages gives 0.
    return std::max(0, std::min(int(page), m_document.pageCount() - 1));
}

void PageView::goToPage(int index)
{
    index = std::max(0, std::min(index, m_document.pageCount() - 1));
    verticalScrollBar()->setValue(qRound(m_tops[index] * m_scale));
    // Set after scrolling, which picks a page by itself. Near the end the bar may stop short of
    // the page that was asked for.
    m_current = index;
    changed();
}

void PageView::zoomBy(double factor)
{
    // Otherwise the next resize would undo the zoom.
    m_fit = Fit::None;
    setScale(m_scale * factor);
}

void PageView::fit(Fit fit)
{
    m_fit = fit;
    const QSize room = viewport()->size();
    const double forWidth = room.width() / (m_widest + 2 * gap);
    if (fit == Fit::Page && m_document.pageCount() > 0) {
        // Remembered because setScale() may scroll and so change the current page.
        const int page = m_current;
        setScale(std::min(forWidth, room.height() / (m_document.paper(page).height() + 2 * gap)));
        goToPage(page);
    } else {
        // Without a fit the scale stays, but a resized view still needs new ranges for its bars.
        setScale(fit == Fit::Width ? forWidth : m_scale);
    }
}

void PageView::setScale(double scale)
{
    // Taken in millimetres at the old scale, so that the same place is at the top afterwards.
    const double top = verticalScrollBar()->value() / m_scale;
    m_scale = std::clamp(scale, leastZoom * trueScale(), mostZoom * trueScale());
    const auto setRange = [&](QScrollBar* bar, double millimetres, int room) {
        bar->setRange(0, std::max(0, int(millimetres * m_scale) - room));
        bar->setPageStep(room);
    };
    setRange(verticalScrollBar(), m_tops.back() + gap, viewport()->height());
    setRange(horizontalScrollBar(), m_widest + 2 * gap, viewport()->width());
    // Only after the ranges are set, since a bar cuts its value to its range.
    verticalScrollBar()->setValue(qRound(top * m_scale));
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
    viewport()->update();
    changed();
}

void PageView::resizeEvent(QResizeEvent*)
{
    fit(m_fit);
}

void PageView::scrollContentsBy(int, int)
{
    // The current page is the one that lies a third of the way down the view.
    m_current = pageAt((verticalScrollBar()->value() + viewport()->height() / 3.0) / m_scale);
    viewport()->update();
    changed();
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier)
        zoomBy(std::pow(1.001, event->angleDelta().y()));
    else
        QAbstractScrollArea::wheelEvent(event);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), desk);
    const int scrolled = verticalScrollBar()->value();
    // The centre line of the pages: half the view when they fit, otherwise half their own width
    // less what is scrolled.
    const double middle =
        std::max<double>(viewport()->width(), (m_widest + 2 * gap) * m_scale) / 2 - horizontalScrollBar()->value();
    // Without pages this is -1, so the loop does not run even though pageAt() gives 0.
    const int last = std::min(pageAt((scrolled + viewport()->height()) / m_scale), m_document.pageCount() - 1);
    for (int index = pageAt(scrolled / m_scale); index <= last; ++index) {
        const QSizeF paper = m_document.paper(index) * m_scale;
        // Each page is placed from the view's corner, not from the page before it.
        painter.resetTransform();
        painter.translate(qRound(middle - paper.width() / 2), qRound((m_tops[index] + gap) * m_scale) - scrolled);
        painter.setClipRect(QRectF({}, paper));
        painter.fillRect(QRectF({}, paper), Qt::white);
        guarded([&] { m_painter.paint(painter, m_document.page(index).marks, m_scale); });
    }
}

} // namespace quendral

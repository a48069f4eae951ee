/*
 * Turns mouse, keys and drops into changes of a report design, and works out where bands and items
 * lie on the screen. A press finds what is under the mouse and selects it, moves try out a change
 * measured from that press, and the release keeps the result as one step to undo. Items are stored
 * in millimetres within their band while the mouse is in pixels, and rectOf() and bandAt()
 * translate between the two. The selection and the tried change live in m_design; the canvas
 * itself holds just the state of the gesture.
 */
#include "platform/report/designer/canvas.h"

#include <QMimeData>

namespace quendral {
namespace {

constexpr double gridStep = 0.5; ///< Millimetres.
constexpr double reach = 3;      ///< Pixels by which the mouse may miss.

// Rounds to the nearest half millimetre: 1.3 is 2.6 steps, which become 3 and so 1.5.
double snapped(double millimetres)
{
    return std::round(millimetres / gridStep) * gridStep;
}

void resizeItem(ReportItem& item, Qt::Edges edges, QPointF by)
{
    // A level line has height 0. With a least size of 1, Shift and an arrow key would make it 1 mm
    // high.
    const double least = item.kind == ReportItemKind::Line ? 0 : 1;
    QRectF& rect = item.rect;
    // The opposite edge stays where it is. With left 10, right 30 and a shift of 25, min() stops
    // the edge at 29 and leaves 1 mm; max() then keeps it from leaving the band.
    if (edges & Qt::LeftEdge)
        rect.setLeft(std::max(0.0, std::min(rect.left() + by.x(), rect.right() - least)));
    if (edges & Qt::TopEdge)
        rect.setTop(std::max(0.0, std::min(rect.top() + by.y(), rect.bottom() - least)));
    if (edges & Qt::RightEdge)
        rect.setWidth(std::max(least, rect.width() + by.x()));
    if (edges & Qt::BottomEdge)
        rect.setHeight(std::max(least, rect.height() + by.y()));
}

double lowestItem(const ReportBand& band)
{
    double bottom = 0;
    for (const ReportItem& item : band.items)
        bottom = std::max(bottom, item.rect.bottom());
    return bottom;
}

Qt::CursorShape resizeCursor(Qt::Edges edges)
{
    if (!(edges & (Qt::TopEdge | Qt::BottomEdge)))
        return Qt::SizeHorCursor;
    if (!(edges & (Qt::LeftEdge | Qt::RightEdge)))
        return Qt::SizeVerCursor;
    // Equal flags mean top left or bottom right, which lie on the falling diagonal; the two mixed
    // corners lie on the rising one.
    return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

} // namespace

DesignCanvas::DesignCanvas(ReportDesign& design) : m_design(design)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and the cursor could not show
    // beforehand what a press would take hold of.
    setMouseTracking(true);
    setAcceptDrops(true);
}

void DesignCanvas::refresh()
{
    // A design without bands still yields the empty rectangle below the ruler. The minimum size is
    // what makes a surrounding scroll area scroll.
    const QRectF last = rectOf(std::max(0, bandCount() - 1));
    setMinimumSize(int(last.right()) + margin, int(last.bottom()) + 4 * margin);
    update();
}

void DesignCanvas::setScale(double scale)
{
    m_scale = std::clamp(scale, 2.0, 16.0);
    refresh();
}

// Stacks the bands from the ruler down and leaves room for a bar above each, which is not part of
// the result. At 4 pixels per millimetre, bands of 7 and 5 mm cover 44 to 72 and 94 to 114.
QRectF DesignCanvas::rectOf(int band) const
{
    const ReportDefinition& definition = m_design.definition();
    QRectF rect(margin, rulerHeight, definition.page.bodyWidth() * m_scale, 0);
    for (int index = 0; index <= band && index < bandCount(); ++index)
        rect = {rect.x(), rect.bottom() + barHeight, rect.width(), definition.bands[index].height * m_scale};
    return rect;
}

QRectF DesignCanvas::rectOf(ItemPlace place) const
{
    return QTransform::fromScale(m_scale, m_scale)
        .mapRect(m_design.item(place).rect)
        .translated(rectOf(place.band).topLeft());
}

int DesignCanvas::bandAt(double y) const
{
    // Anything above the first band counts as the first, and anything below the last as the last.
    // The result is also 0 when there are no bands, so check bandCount() before using it as an
    // index.
    int band = 0;
    while (band + 1 < bandCount() && y > rectOf(band).bottom() + reach)
        ++band;
    return band;
}

std::vector<std::pair<QRectF, Qt::Edges>> DesignCanvas::handlesOf(const QRectF& item)
{
    using Side = std::pair<double, Qt::Edges>;
    // The order matters: where the handles of a small item overlap, gripAt() takes the first one,
    // which is the bottom right corner.
    std::vector<std::pair<QRectF, Qt::Edges>> handles;
    // A level line has only its ends, and so has an upright one.
    for (const auto& [x, across] :
         {Side{item.right(), Qt::RightEdge}, {item.left(), Qt::LeftEdge}, {item.center().x(), {}}}) {
        for (const auto& [y, down] :
             {Side{item.bottom(), Qt::BottomEdge}, {item.top(), Qt::TopEdge}, {item.center().y(), {}}}) {
            if ((across || down) && (!down || item.height() > 0 || item.width() == 0) && (!across || item.width() > 0))
                handles.emplace_back(QRectF(x - reach, y - reach, 2 * reach, 2 * reach), across | down);
        }
    }
    return handles;
}

std::vector<ItemPlace> DesignCanvas::itemsTouching(const QRectF& area) const
{
    std::vector<ItemPlace> places;
    for (int band = 0; band < bandCount(); ++band) {
        for (int item = 0; item < std::ssize(m_design.definition().bands[band].items); ++item) {
            // The extra pixel gives a line some area, as QRectF::intersects() is false for a
            // rectangle without width or height.
            if (rectOf({band, item}).adjusted(-1, -1, 1, 1).intersects(area))
                places.push_back({band, item});
        }
    }
    return places;
}

DesignCanvas::Grip DesignCanvas::gripAt(QPointF at) const
{
    // Handles come before items, so that one lying over a neighbouring item still resizes.
    for (const ItemPlace place : m_design.selectedItems()) {
        for (const auto& [handle, edges] : handlesOf(rectOf(place))) {
            if (handle.contains(at))
                return {Grip::Resize, place, edges};
        }
    }
    // Of items that overlap, the smallest could not be reached otherwise.
    if (const auto touched = itemsTouching({at - QPointF(1, 1), QSizeF(2, 2)}); !touched.empty())
        return {Grip::Move, std::ranges::min(touched, {}, [&](ItemPlace place) {
                    return rectOf(place).width() * rectOf(place).height();
                })};
    for (int band = 0; band < bandCount(); ++band) {
        const QRectF rect = rectOf(band);
        // Tested before the next band's bar, whose upper 6 pixels therefore still change this
        // band's height.
        if (at.y() >= rect.bottom() - reach && at.y() <= rect.bottom() + 2 * reach)
            return {Grip::BandHeight, {band, 0}, Qt::BottomEdge};
        if (at.y() >= rect.top() - barHeight && at.y() < rect.top())
            return {Grip::BandBar, {band, 0}};
    }
    return {};
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedAt = event->position();
    m_grip = gripAt(m_pressedAt);
    std::vector<ItemPlace> selected = m_design.selectedItems();
    const bool adds = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (m_grip->kind) {
    case Grip::Frame: return m_design.select({});
    case Grip::BandHeight:
    case Grip::BandBar: return m_design.select({}, m_grip->place.band);
    case Grip::Resize: return;
    case Grip::Move: break;
    }
    // With Shift or Ctrl a click toggles the item. Without them, a click on an item that is
    // already selected leaves the selection alone, so that several can be dragged together.
    if (adds && std::erase(selected, m_grip->place) == 0)
        selected.push_back(m_grip->place);
    else if (!adds && std::ranges::count(selected, m_grip->place) == 0)
        selected = {m_grip->place};
    m_design.select(selected);
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Once the mouse has gone more than 3 pixels from the press, the drag stays on even if it
    // comes back. A shaky click thus moves nothing, and a drag can still return to its start.
    if (!m_grip) {
        const Grip grip = gripAt(event->position());
        setCursor(grip.edges                ? resizeCursor(grip.edges)
                  : grip.kind == Grip::Move ? Qt::SizeAllCursor
                                            : Qt::ArrowCursor);
    } else if ((m_isDragging |= (event->position() - m_pressedAt).manhattanLength() > reach)) {
        drag(event->position());
    }
}

void DesignCanvas::drag(QPointF to)
{
    if (m_grip->kind == Grip::Frame) {
        m_frame = QRectF(m_pressedAt, to).normalized().adjusted(0, 0, 1, 1);
        return m_design.select(itemsTouching(m_frame));
    }
    // Counts from the press and not from the last move, because tryOut() starts again from the
    // kept design each time. At scale 4, 13 pixels are 3.25 mm and snap to 3.5.
    const QPointF by(snapped((to - m_pressedAt).x() / m_scale), snapped((to - m_pressedAt).y() / m_scale));
    m_design.tryOut([&](ReportDefinition& definition) {
        // A band shrinks no further than its lowest item: height 10, items down to 6 and a shift
        // of -7 give 6. If an item already sticks out below, the band cannot shrink at all. No
        // items are selected then, so the loop below does nothing.
        if (ReportBand& band = definition.bands[m_grip->place.band]; m_grip->kind == Grip::BandHeight)
            band.height = std::max(band.height + by.y(), std::min(band.height, lowestItem(band)));
        for (const auto [band, index] : m_design.selectedItems()) {
            ReportItem& item = definition.bands[band].items[index];
            if (m_grip->kind == Grip::Resize)
                resizeItem(item, m_grip->edges, by);
            else
                item.rect.translate(by);
        }
    });
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // The release after a double click finds no grip. m_isDragging is false in that case, so the
    // grip is not read.
    const auto grip = std::exchange(m_grip, {});
    m_frame = {};
    if (!std::exchange(m_isDragging, false) || (grip->kind != Grip::Move && grip->kind != Grip::Resize))
        return m_design.keep();
    // During the drag an item stays listed in its old band, wherever it is shown. Its upper edge
    // now decides where it belongs.
    m_design.dropSelected([&](ItemPlace place) {
        const double top = rectOf(place).top();
        const int band = bandAt(top);
        return std::pair(band, band == place.band ? m_design.item(place).rect.top()
                                                  : snapped((top - rectOf(band).top()) / m_scale));
    });
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (gripAt(event->position()).kind == Grip::Move)
        opened();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    static const QMap<int, QPointF> directions{
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    if (!directions.contains(event->key()) || m_design.selectedItems().empty())
        return QWidget::keyPressEvent(event);
    const QPointF by = directions[event->key()] * gridStep;
    m_design.changeSelected([&](ReportItem& item) {
        if (event->modifiers() & Qt::ShiftModifier)
            resizeItem(item, Qt::RightEdge | Qt::BottomEdge, by);
        else
            item.rect.moveTo(std::max(0.0, item.rect.x() + by.x()), std::max(0.0, item.rect.y() + by.y()));
    });
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // dropEvent() looks up a band, so a design without bands has to refuse here.
    event->setAccepted(event->mimeData()->hasText() && bandCount() > 0);
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    const int band = bandAt(event->position().y());
    const QPointF at = (event->position() - rectOf(band).topLeft()) / m_scale;
    dropped(event->mimeData()->text(), band, {snapped(at.x()), snapped(at.y())});
    event->acceptProposedAction();
    setFocus();
}

} // namespace quendral

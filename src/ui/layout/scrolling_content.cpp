#include "ui/layout/scrolling_content.h"

#include "ui/form/control.h"
#include "ui/layout/form_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

#include <vector>

namespace quendral {
namespace {

constexpr const char* keptProperty = "keptInSight";

QObject* holderOf(QLayoutItem& item)
{
    return item.layout() ? static_cast<QObject*>(item.layout()) : item.widget();
}

bool isKept(QLayoutItem* item)
{
    const QObject* holder = item ? holderOf(*item) : nullptr;
    return holder && holder->property(keptProperty).toBool();
}

/// A widget of its own for an item taken out of a layout: the widget itself, or one that its layout is moved into.
QWidget* standAlone(QLayoutItem* item)
{
    QWidget* widget = item->widget();
    if (QLayout* layout = item->layout()) {
        widget = new QWidget;
        widget->setLayout(layout);
    } else {
        delete item;
    }
    return widget;
}

/// Shows a part that left its place while the place shows, and hides it with it.
class FollowsPlace final : public QObject {
public:
    FollowsPlace(QWidget& part, QWidget& place) : QObject(&part), m_part(part) { place.installEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_part.show();
        else if (event->type() == QEvent::Hide)
            m_part.hide();
        return false;
    }

private:
    QWidget& m_part;
};

/// Takes out of the layouts of the contents the parts that are marked to stay in sight and would not show whole in a
/// `view` of that size scrolled to their top, each with the widget that held it.
std::vector<std::pair<QWidget*, QWidget*>> takeKept(QWidget& contents, QSize view)
{
    // As the view lays them out: as wide as it is, and as high as it is or they need.
    contents.resize(view.width(), std::max(view.height(), contents.minimumSizeHint().height()));
    // A widget that has not shown yet lays out what it holds only once it shows: each is laid out here, outer first.
    contents.layout()->invalidate();
    contents.layout()->activate();
    for (QWidget* inner : contents.findChildren<QWidget*>()) {
        if (inner->layout()) {
            inner->layout()->invalidate();
            inner->layout()->activate();
        }
    }
    std::vector<std::pair<QWidget*, QWidget*>> taken;
    for (QLayout* layout : contents.findChildren<QLayout*>()) {
        QWidget* place = layout->parentWidget();
        for (int index = layout->count() - 1; index >= 0; --index) {
            QLayoutItem* item = layout->itemAt(index);
            if (isKept(item) && place && place->mapTo(&contents, item->geometry().bottomLeft()).y() >= view.height())
                taken.insert(taken.begin(), {standAlone(layout->takeAt(index)), place});
        }
    }
    return taken;
}

} // namespace

void ScrollingContent::markKept(QLayoutItem& item)
{
    if (QObject* holder = holderOf(item))
        holder->setProperty(keptProperty, true);
}

bool ScrollingContent::wrap(QWidget& window, QSize room)
{
    auto* column = qobject_cast<QBoxLayout*>(window.layout());
    if (!column || window.findChild<ScrollingContent*>(QString(), Qt::FindDirectChildrenOnly))
        return false;
    int first = 0;
    while (first < column->count() && isKept(column->itemAt(first)))
        ++first;
    const int last =
        column->count() > first && isKept(column->itemAt(column->count() - 1)) ? column->count() - 1 : column->count();
    if (first >= last)
        return false;
    const QMargins margins = column->contentsMargins();
    const int spacing = column->spacing();
    std::vector<QWidget*> head;
    for (int index = 0; index < first; ++index)
        head.push_back(standAlone(column->takeAt(0)));
    QWidget* buttons = last < column->count() ? standAlone(column->takeAt(column->count() - 1)) : nullptr;

    // The layout moves with the widgets that it holds; what stays in sight gets a layout of its own around it.
    auto* content = new QWidget;
    content->setLayout(column);
    column->setContentsMargins({});
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(margins);
    outer->setSpacing(spacing);
    const QSize given = room;
    room = room.shrunkBy(margins);
    for (QWidget* part : head)
        room.rheight() -= part->sizeHint().height() + spacing;
    if (buttons)
        room.rheight() -= buttons->sizeHint().height() + spacing;
    // A part deeper inside that stays in sight, such as a weighing screen's weight, and that would lie below what the
    // window shows, leaves its place for the foot of the window, above the buttons, and shows while its place would.
    const int besideBar = room.width() - window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const auto kept = takeKept(*content, {besideBar, room.height()});
    for (const auto& [part, place] : kept)
        room.rheight() -= part->sizeHint().height() + spacing;
    for (QWidget* part : head)
        outer->addWidget(part);
    auto* scrolling = new ScrollingContent(content, room);
    scrolling->m_given = given;
    outer->addWidget(scrolling, 1);
    for (const auto& [part, place] : kept) {
        const bool shows = place->isVisibleTo(&window);
        outer->addWidget(part);
        part->setVisible(shows);
        new FollowsPlace(*part, *place);
    }
    if (buttons)
        outer->addWidget(buttons);
    // What the former layout asked of a window of its own: the new one asks its own when it is first laid out.
    window.setMinimumSize(0, 0);
    return true;
}

bool ScrollingContent::growRoom(QWidget& window, QSize room)
{
    auto* scrolling = window.findChild<ScrollingContent*>(QString(), Qt::FindDirectChildrenOnly);
    if (!scrolling || !scrolling->scrolls() || room.boundedTo(scrolling->m_given) == room)
        return false;
    scrolling->m_room = scrolling->m_room.expandedTo(room - scrolling->roomAround());
    scrolling->m_given = scrolling->m_given.expandedTo(room);
    scrolling->updateGeometry();
    return true;
}

QSize ScrollingContent::roomAround() const
{
    return m_given - m_room;
}

bool ScrollingContent::scrolls() const
{
    const QSize needed = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
    return needed.width() > viewport()->width() || needed.height() > viewport()->height();
}

ScrollingContent::ScrollingContent(QWidget* content, QSize room) : m_room(room)
{
    setObjectName("scrollingContent");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    setWidget(content);
    // A field that the keyboard reaches is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now))
            bringIntoSight(*now);
    });
}

void ScrollingContent::bringIntoSight(QWidget& child)
{
    // One larger than the view, such as a grid or a row of tabs, shows where it begins, as it would unscrolled: the
    // scroll area's own way centres it, which cuts off the labels to its left.
    const auto scroll = [](QScrollBar& bar, int start, int length, int shownStart, int room) {
        if (start < shownStart || (length > room && start >= shownStart + room))
            bar.setValue(start);
        else if (length <= room && start + length > shownStart + room)
            bar.setValue(start + length - room);
    };
    const QRect area(child.mapTo(widget(), QPoint()), child.size());
    const QRect shown(-widget()->pos(), viewport()->size());
    // A field is read with the label that names it: the two come into sight together, the label first where both do
    // not fit, so that scrolling to the end of a field never cuts off the labels to its left.
    QRect named = area;
    const FormWindow* window = FormWindow::holding(&child);
    const Control* owner = window ? window->ownerOf(&child) : nullptr;
    if (const QLabel* label = owner ? owner->label() : nullptr;
        label && widget()->isAncestorOf(label) && label->isVisibleTo(widget()))
        named |= QRect(label->mapTo(widget(), QPoint()), label->size());
    if (named.width() > shown.width() && area.left() >= shown.left() + shown.width())
        horizontalScrollBar()->setValue(named.left());
    else
        scroll(*horizontalScrollBar(), named.left(), named.width(), shown.left(), shown.width());
    scroll(*verticalScrollBar(), area.top(), area.height(), shown.top(), shown.height());
}

QSize ScrollingContent::sizeHint() const
{
    // What its contents need, with a scroll bar in each direction that they do not fit.
    const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    const int across = horizontalScrollBar()->sizeHint().height();
    const int upright = verticalScrollBar()->sizeHint().width();
    QSize hint = content;
    if (hint.width() > m_room.width())
        hint.rheight() += across;
    if (hint.height() > m_room.height())
        hint.rwidth() += upright;
    if (hint.width() > m_room.width() && content.height() <= m_room.height())
        hint.rheight() = std::max(hint.height(), content.height() + across);
    return hint.boundedTo(m_room);
}

bool ScrollingContent::event(QEvent* event)
{
    // What the contents need changed, and with it what this asks of the window around it, which may follow it.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::event(event);
}

QSize ScrollingContent::minimumSizeHint() const
{
    // As small as its scroll bars, which show what lies beyond.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QSize(4 * bar, 3 * bar);
}

} // namespace quendral

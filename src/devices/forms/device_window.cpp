#include "devices/forms/device_window.h"

#include "lib/appl/appl.h"
#include "ui/form/dock.h"
#include "ui/form/form_registry.h"
#include "ui/style/style.h"

#include <QCoreApplication>
#include <QLayout>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace quendral {
namespace {

/// Leaves room for the weighing screen on a display of 1366 pixels.
constexpr int stackWidth = 404;

} // namespace

void DeviceWindow::joinStack()
{
    // The form is measured once as it is shown, and its height then gives it its place.
    const int gap = prepareForStack();
    openAt(*this, [this, gap] { return takeStackPlace(gap); });
}

void DeviceWindow::joinStackNow()
{
    const int gap = prepareForStack();
    refreshform();
    openAt(*this, takeStackPlace(gap));
}

int DeviceWindow::prepareForStack()
{
    windowing.preferredSize.setWidth(stackWidth);
    // In the dock, four bridges and their readers must fit above each other on a screen of 768 pixels.
    if (QLayout* content = window()->layout(); content && isInDock())
        content->setContentsMargins(QMargins() + spacing::betweenLines);
    return isInDock() ? 2 : 4;
}

QPoint DeviceWindow::takeStackPlace(int gap)
{
    const int titleBar = isInDock() ? 0 : window()->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int height = window()->sizeHint().height() + titleBar + gap;
    // `horpos` runs on through the columns, and a window that would cross the bottom edge starts the next. In the dock
    // the last column runs on below the edge, so that the forms beside it keep their room.
    const int room = std::max(1, roomInDock().height());
    const int width = stackWidth + 2 * gap;
    const int lastColumn = isInDock() ? columnsInDock(width) - 1 : std::numeric_limits<int>::max();
    if (const int top = appl.horpos % room; appl.horpos / room < lastColumn && top > 0 && top + height > room)
        appl.horpos += room - top;
    const int column = std::min(appl.horpos / room, lastColumn);
    const QPoint place(column * width, appl.horpos - column * room);
    appl.horpos += height;
    return place;
}

void DeviceWindow::minimise()
{
    if (m_placed)
        outerWindow()->showMinimized();
    else
        windowing.minimised = true;
}

void DeviceWindow::presented()
{
    m_placed = true;
}

void DeviceWindow::fitToContents()
{
    refreshform();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* outer = outerWindow();
    const QRect was = outer->geometry();
    // A wrapped text takes as many lines as the window's width gives it, no more.
    const QWidget* inner = window();
    const int wanted = inner->hasHeightForWidth() ? inner->heightForWidth(inner->width()) : inner->sizeHint().height();
    outer->resize(outer->width(), outer->height() - inner->height() + wanted);
    // The windows stacked below it in the dock make room for it, or close up behind it, so that a notice never lies
    // over the next bridge's weight.
    if (isInDock())
        shiftBelowInDock(was, outer->height() - was.height());
    outer->raise();
}

} // namespace quendral

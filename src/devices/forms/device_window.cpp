#include "devices/forms/device_window.h"

#include "lib/appl/appl.h"

#include <QStyle>
#include <QWidget>

namespace quendral {

void DeviceWindow::joinStack()
{
    constexpr int gap = 10;
    refreshform();
    m_top = appl.horpos;
    appl.horpos += window()->sizeHint().height() + window()->style()->pixelMetric(QStyle::PM_TitleBarHeight) + gap;
}

void DeviceWindow::minimise()
{
    m_opensMinimised = true;
    if (m_placed)
        outerWindow()->showMinimized();
}

void DeviceWindow::presented()
{
    m_placed = true;
    if (m_top)
        outerWindow()->move(2, *m_top);
    if (m_opensMinimised)
        minimise();
}

QWidget* DeviceWindow::outerWindow() const
{
    return window()->isWindow() ? window() : window()->parentWidget();
}

} // namespace quendral

#include "devices/forms/device_window.h"

#include "lib/appl/appl.h"

#include <QCoreApplication>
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

void DeviceWindow::fitToContents()
{
    refreshform();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* outer = outerWindow();
    outer->resize(outer->width(), outer->height() - window()->height() + window()->sizeHint().height());
    outer->raise();
}

} // namespace quendral

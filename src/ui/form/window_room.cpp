#include "ui/form/window_room.h"

#include "ui/form/dock_host.h"
#include "ui/form/form_manager.h"
#include "ui/form/tmqform.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace quendral {

void widen(tmqform& form, int pixels)
{
    QWidget* outer = form.outerWindow();
    // One that follows its contents takes what they ask by itself.
    if (pixels <= 0 || form.windowing.touch || form.windowing.followsContents || !outer->isVisible() ||
        outer->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    // A window of the desk stays on it; a dialog over the desk stays over it, and another on its screen.
    // The dock arranges its own.
    if (DockHost::holding(*outer))
        return;
    QRect room = outer->screen()->availableGeometry();
    const QRect place = outer->frameGeometry();
    if (const auto* hosted = qobject_cast<QMdiSubWindow*>(outer)) {
        if (!hosted->mdiArea() || hosted->mdiArea() != FormManager::instance().host())
            return;
        room = hosted->mdiArea()->viewport()->rect();
    } else if (const QMdiArea* desk = FormManager::instance().host(); desk && desk->isVisible()) {
        if (const QRect deskPlace(desk->mapToGlobal(QPoint()), desk->size()); deskPlace.contains(place))
            room = deskPlace;
    }
    const int width = std::min(place.width() + pixels, room.width());
    if (width <= place.width())
        return;
    const int left = std::max(room.left(), std::min(place.left(), room.right() + 1 - width));
    outer->resize(outer->width() + width - place.width(), outer->height());
    outer->move(left, outer->y());
}

} // namespace quendral

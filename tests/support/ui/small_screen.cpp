#include "support/ui/small_screen.h"

#include "ui/form/dock.h"
#include "ui/form/form_manager.h"
#include "ui/form/tmqform.h"
#include "ui/layout/scrolling_content.h"

#include <QAbstractButton>
#include <QMdiSubWindow>

namespace quendral {
namespace {

const SmallScreen* up = nullptr;

QString describe(const QRect& place)
{
    return QString("%1x%2 at %3,%4").arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y());
}

QRect onScreen(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

bool scrollsWithTheContent(const QWidget& widget)
{
    for (const QWidget* inside = widget.parentWidget(); inside; inside = inside->parentWidget()) {
        if (dynamic_cast<const ScrollingContent*>(inside))
            return true;
    }
    return false;
}

} // namespace

SmallScreen::SmallScreen()
    : m_desk(new QMdiArea(&m_window)),
      m_dock(new QMdiArea(&m_window)),
      m_previousDesk(FormManager::instance().host()),
      m_previousDock(FormManager::instance().dockHost()),
      m_previous(std::exchange(up, this))
{
    m_window.setGeometry({{}, screen});
    m_desk->setGeometry(deskPlace);
    m_dock->setGeometry(dockPlace);
    m_window.show();
    setFormHost(m_desk);
    setDockHost(m_dock);
}

SmallScreen::~SmallScreen()
{
    closeAllForms();
    // A form that the test still holds keeps its widget; the window around it goes with the desk.
    for (const QMdiArea* area : {m_desk, m_dock}) {
        for (QMdiSubWindow* outer : area->subWindowList())
            outer->setWidget(nullptr);
    }
    setFormHost(m_previousDesk);
    setDockHost(m_previousDock);
    up = m_previous;
}

const SmallScreen* SmallScreen::current()
{
    return up;
}

QRect SmallScreen::desk() const
{
    return onScreen(*m_desk);
}

QRect SmallScreen::dock() const
{
    return onScreen(*m_dock);
}

QStringList SmallScreen::outOfReach(const tmqform& form) const
{
    if (isKeptInDock(form))
        return {};
    QStringList out;
    // A dialog is a window of its own, with the frame that the window manager gives it.
    const QWidget* outer = form.outerWindow();
    const QRect place = outer->isWindow() ? outer->frameGeometry() : onScreen(*outer);
    if (place.intersects(dock()))
        out << "the window, " + describe(place) + ", over the dock of " + describe(dock());
    else if (!desk().contains(place))
        out << "the window, " + describe(place) + ", on the desk of " + describe(desk());
    for (const QAbstractButton* button : form.window()->findChildren<QAbstractButton*>()) {
        const QRect shown = onScreen(*button);
        if (button->isVisibleTo(form.window()) && !scrollsWithTheContent(*button) && !desk().contains(shown))
            out << "the button " + button->objectName() + " \"" + button->text() + "\", " + describe(shown);
    }
    return out;
}

} // namespace quendral

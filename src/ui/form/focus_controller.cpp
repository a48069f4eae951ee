#include "ui/form/focus_controller.h"

#include "ui/controls/button.h"
#include "ui/form/form_manager.h"
#include "ui/form/keys.h"
#include "ui/layout/containers.h"
#include "ui/layout/form_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QWindow>

namespace quendral {
namespace {

QWidget* widgetAt(const QWindow* window, QPoint position)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            QWidget* child = top->childAt(position);
            return child ? child : top;
        }
    }
    return nullptr;
}

/// Presses the form's default or cancel button; false when it has none that can be pressed.
bool press(const tmqform& form, bool (tmqbutton::*role)() const)
{
    tmqbutton* button = buttonFor(form, role);
    if (button)
        button->click();
    return button;
}

/// The control that follows (1) or precedes (-1) another among all that take keys, also those that Tab skips.
Control* neighbour(const std::vector<Control*>& placed, const Control* from, int direction)
{
    const auto count = std::ssize(placed);
    auto position = from ? std::ranges::find(placed, from) - placed.begin() : direction > 0 ? -1 : 0;
    for (auto tries = count; tries > 0; --tries) {
        position = (position + direction + count) % count;
        Control* next = placed[position];
        if (next->canTakeFocus() && next->focusWidget()->isVisibleTo(next->form().window()))
            return next;
    }
    return nullptr;
}

tmqframe* asFrameWithTabs(Control* control)
{
    auto* frame = dynamic_cast<tmqframe*>(control);
    return frame && frame->focusWidget()->isVisible() ? frame : nullptr;
}

/// The frame with tabs around the active control, else the first one on screen.
tmqframe* frameInUse(const tmqform& form)
{
    for (Control* outer = form.activeControl(); outer; outer = outer->container()) {
        if (auto* frame = asFrameWithTabs(outer))
            return frame;
    }
    for (Control* control : form.controls()) {
        if (auto* frame = asFrameWithTabs(control))
            return frame;
    }
    return nullptr;
}

} // namespace

void FocusController::install()
{
    static QPointer<FocusController> instance;
    if (!instance)
        qApp->installEventFilter(instance = new FocusController(qApp));
}

bool FocusController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched->isWidgetType() && keyPressed(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // By the time that the widget gets a press, Qt has moved the focus.
        return watched->isWindowType() &&
               mousePressed(static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event));
    case QEvent::FocusIn:
        if (watched->isWidgetType())
            focusArrived(static_cast<QWidget*>(watched));
        return false;
    case QEvent::Shortcut:
    case QEvent::Wheel: return watched->isWidgetType() && pageTurnRefused(static_cast<QWidget*>(watched));
    case QEvent::WindowBlocked: ++m_dialogsOpened; return false;
    default: return false;
    }
}

void FocusController::focusArrived(QWidget* widget)
{
    const FormWindow* window = FormWindow::holding(widget);
    if (!window || !window->form().isOpen())
        return;
    tmqform& form = window->form();
    FormManager::instance().setActive(form);
    Control* owner = window->ownerOf(widget);
    if (owner && owner != form.m_active && owner->canTakeFocus())
        form.attempt([&] { form.enter(owner); });
}

bool FocusController::keyPressed(QWidget* widget, const QKeyEvent& key)
{
    // A key that a widget ignores comes by again for each of its parents.
    const QWidget* focused = widget->window()->focusWidget();
    const FormWindow* window = FormWindow::holding(widget);
    if (!window || !window->form().isOpen() || (focused && focused != widget))
        return false;
    return window->form().handle([&] { return dispatch(window->form(), key); });
}

bool FocusController::dispatch(tmqform& form, const QKeyEvent& key)
{
    if (form.keyPressed(key))
        return true;
    Control* active = form.m_active;
    if (active && active->runKey(key))
        return true;
    return !(active && active->keepsKey(key)) && navigate(form, key);
}

bool FocusController::navigate(tmqform& form, const QKeyEvent& key)
{
    const bool backtab =
        key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && key.modifiers() & Qt::ShiftModifier);
    if (key.modifiers() & Qt::ControlModifier && (backtab || key.key() == Qt::Key_Tab))
        return turnPage(form, backtab ? -1 : 1);
    if (isKey(key, Qt::Key_Escape))
        return press(form, &tmqbutton::isCancel);
    if (isEnter(key)) {
        if (!press(form, &tmqbutton::isDefault))
            form.moveFocus(LeftBy::Enter);
    } else if (backtab || isKey(key, Qt::Key_Up)) {
        form.moveFocus(LeftBy::Backtab);
    } else if (isKey(key, Qt::Key_Tab) || isKey(key, Qt::Key_Down)) {
        form.moveFocus(LeftBy::Tab);
    } else if (isKey(key, Qt::ALT | Qt::Key_Left) || isKey(key, Qt::ALT | Qt::Key_Right)) {
        const int direction = key.key() == Qt::Key_Left ? -1 : 1;
        if (Control* next = form.writebuffer() ? neighbour(form.m_placed, form.m_active, direction) : nullptr)
            next->setFocus();
    } else {
        return false;
    }
    return true;
}

bool FocusController::turnPage(tmqform& form, int direction)
{
    tmqframe* frame = frameInUse(form);
    if (frame && form.writebuffer())
        frame->turn(direction);
    return frame;
}

/// The access key of a page, the letter after the "&" of its caption, and the wheel over the tabs would turn the page
/// past the field that is being left: it turns once what is typed there has been taken, as by Ctrl+Tab. True where it
/// must not turn.
bool FocusController::pageTurnRefused(QWidget* widget)
{
    const FormWindow* window = qobject_cast<QTabBar*>(widget) ? FormWindow::holding(widget) : nullptr;
    if (!window || !window->form().isOpen())
        return false;
    tmqform& form = window->form();
    bool refused = true;
    form.handle([&] {
        refused = !form.writebuffer();
        return true;
    });
    return refused;
}

bool FocusController::mousePressed(QWindow* window, const QMouseEvent& mouse)
{
    QWidget* widget = QApplication::activePopupWidget() ? nullptr : widgetAt(window, mouse.position().toPoint());
    const FormWindow* formWindow = FormWindow::holding(widget);
    if (!formWindow || !formWindow->form().isOpen())
        return false;
    tmqform& form = formWindow->form();
    Control* target = formWindow->ownerOf(widget);
    const bool onWidget = target && (widget == target->widget() || target->widget()->isAncestorOf(widget));
    return form.handle([&] {
        if (mouse.button() == Qt::RightButton && (target ? target->rightClicked() : form.rightClicked()))
            return true;
        if (!onWidget)
            return false;
        return mouse.type() == QEvent::MouseButtonDblClick ? target->doubleClicked() : !leaveFor(*target);
    });
}

/// Leaves the active control for one that is clicked; false when the press must not go on.
bool FocusController::leaveFor(Control& target)
{
    tmqform& form = target.form();
    Control* active = form.m_active;
    if (!active || active == &target || !target.canTakeFocus() || target.skipsValidation())
        return true;
    const int dialogsBefore = m_dialogsOpened;
    if (!active->leave(LeftBy::Mouse))
        return false;
    form.refreshform();
    if (m_dialogsOpened == dialogsBefore)
        return form.isOpen();
    // The dialog has had the release of the button; a press without one would leave the target stuck.
    target.setFocus();
    return false;
}

} // namespace quendral

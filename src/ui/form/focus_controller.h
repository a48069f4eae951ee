#pragma once

#include "ui/form/control.h"

class QMouseEvent;
class QWindow;

namespace quendral {

class FormWindow;

/// Steers keys and mouse presses for all forms, so that a control is stored and checked before the focus leaves it.
/// Qt cannot refuse a focus change afterwards; this sees the events that would cause one first.
class FocusController : public QObject {
public:
    /// Starts watching the application's events, once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    static void focusArrived(QWidget* widget);
    static bool keyPressed(QWidget* widget, const QKeyEvent& key);
    static bool dispatch(tmqform& form, const QKeyEvent& key);
    static bool navigate(tmqform& form, const QKeyEvent& key);
    static bool turnPage(tmqform& form, int direction);
    static bool pageTurnRefused(QWidget* widget);
    bool mousePressed(QWindow* window, const QMouseEvent& mouse);
    bool leaveFor(Control& target);

    int m_dialogsOpened = 0;
};

} // namespace quendral

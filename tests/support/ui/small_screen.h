#pragma once

#include "ui/form/dock_host.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace quendral {

class FormDriver;
class tmqform;

/// The program's main window on the smallest screen that it is made for, 1366x768, as the window manager maximises it
/// there: its menu, its main toolbar beside the quick buttons, the stations' dock at its left as wide as the demo's
/// devices make it, the desk beside the dock, and its status line. The forms open on the desk, under the main toolbar,
/// so that a data form shows its Acties bar, and dialogs over the desk. The program's own window is held to it by a
/// test of the program (`FitBesideTheDock`). It puts back the hosts that it found when it goes.
class SmallScreen {
public:
    static constexpr QSize screen{1366, 768};
    /// The window manager's title bar above the maximised window.
    static constexpr int titleBar = 19;
    /// What the windows of the demo's devices take of the dock's width: its bridges, badge readers, TCP badge
    /// terminal, tag reader and touch display, one above the other, beside the scroll bar of the dock.
    static constexpr int demoDock = 508;

    /// On a screen of that size, whose desk has what the dock leaves of its width; 1024x768 is the smallest that the
    /// program still serves.
    explicit SmallScreen(QSize size = screen);
    ~SmallScreen();
    SmallScreen(const SmallScreen&) = delete;
    SmallScreen& operator=(const SmallScreen&) = delete;

    /// The one that is up, or null.
    static const SmallScreen* current();

    /// The main window, below the title bar that the window manager gives it.
    const QMainWindow& window() const;
    /// The screen's.
    QSize size() const;
    /// Where they lie on the screen.
    QRect desk() const;
    QRect dock() const;

    /// What of a form the user cannot reach without moving its window: the window where it leaves the desk or covers
    /// the dock, and the buttons outside the desk that do not scroll into sight with its contents. Empty for a form of
    /// the dock. A touch form that the desk is too small for may cover the dock, within the screen.
    QStringList outOfReach(const tmqform& form) const;
    /// The same for a form on another window's desk, beside its dock, such as the program's own: a touch form that
    /// needs it may take the `screen`, over the dock.
    static QStringList outOfReach(const tmqform& form, QRect desk, QRect dock, QRect screen);
    /// What of the page in front the user sees only in part: the contents where they scroll sideways, a field, label
    /// or button that the window's edge cuts, and what a list shows of its columns only in part (`cutInList`).
    static QStringList cutOff(const tmqform& form);
    /// The same but for lists: the contents where they scroll sideways, and a field, label or button that the window's
    /// edge or its own width cuts.
    static QStringList cutControls(const tmqform& form);
    /// The same for every page that the form can show, each brought to the front in turn, with the caption of the
    /// page before each part; with QUENDRAL_GALLERY set, a picture of each page goes there.
    static QStringList cutOnEveryPage(const FormDriver& form);
    /// What `measure` finds on every page that the form can show, each brought to the front in turn, with the caption
    /// of the page before each part; with QUENDRAL_GALLERY set, a picture of each page goes there.
    static QStringList onEveryPage(const FormDriver& form, const std::function<QStringList(const tmqform&)>& measure);
    /// The buttons of the page in front that the user reaches only by scrolling the window's contents up or down:
    /// those that lie outside what the contents show as the window stands.
    static QStringList buttonsOutOfSight(const tmqform& form);
    /// What of the page in front the user reaches only by scrolling sideways: the window's contents, any box that
    /// scrolls sideways but for a list, which may, and a text editor's long lines, and a field, label or button that
    /// the window's edge cuts.
    static QStringList scrollsSideways(const tmqform& form);
    /// What of a label's text, such as a weight, the user reads only once he scrolls: its letters as they are drawn
    /// against what the widgets around it show of them, the window's scrolling contents, the window and the desk.
    /// Empty when it reads whole as it stands.
    static QString textOutOfSight(const QLabel& label);
    /// The same for every text that a part of the window shows, such as a weighing screen's weights; a part that
    /// shows no text at all is reported too.
    static QStringList textsOutOfSight(const QWidget& part);

private:
    QMainWindow m_window;
    QMdiArea* m_desk;
    DockHost* m_dock;
    QPointer<QMdiArea> m_previousDesk;
    QPointer<DockHost> m_previousDock;
    const SmallScreen* m_previous;
};

} // namespace quendral

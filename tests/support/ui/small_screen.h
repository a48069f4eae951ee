#pragma once

#include <QMdiArea>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace quendral {

class FormDriver;
class tmqform;

/// The program's main window on the smallest screen that it is made for, 1366x768, with the stations' dock at its
/// left: the forms open on the desk beside the dock, and dialogs over the desk. The sizes are those of the program's
/// own window there, with its menu, toolbars and status line, and the dock as wide as one column of stations.
/// It puts back the hosts that it found when it goes.
class SmallScreen {
public:
    static constexpr QSize screen{1366, 768};
    static constexpr QRect dockPlace{0, 76, 449, 671};
    static constexpr QRect deskPlace{455, 76, 911, 671};

    /// On a screen of that size, whose desk has what the dock leaves of its width; 1024x768 is the smallest that the
    /// program still serves.
    explicit SmallScreen(QSize size = screen);
    ~SmallScreen();
    SmallScreen(const SmallScreen&) = delete;
    SmallScreen& operator=(const SmallScreen&) = delete;

    /// The one that is up, or null.
    static const SmallScreen* current();

    QSize size() const;
    /// Where they lie on the screen.
    QRect desk() const;
    QRect dock() const;

    /// What of a form the user cannot reach without moving its window: the window where it leaves the desk or covers
    /// the dock, and the buttons outside the desk that do not scroll into sight with its contents. Empty for a form of
    /// the dock.
    QStringList outOfReach(const tmqform& form) const;
    /// What of the page in front the user sees only in part: the contents where they scroll sideways, a field, label
    /// or button that the window's edge cuts, and what a list shows of its columns only in part (`cutInList`).
    static QStringList cutOff(const tmqform& form);
    /// The same for every page that the form can show, each brought to the front in turn, with the caption of the
    /// page before each part; with QUENDRAL_GALLERY set, a picture of each page goes there.
    static QStringList cutOnEveryPage(const FormDriver& form);
    /// What of the page in front the user reaches only by scrolling sideways: the window's contents, any box that
    /// scrolls sideways but for a list, which may, and a text editor's long lines, and a field, label or button that
    /// the window's edge cuts.
    static QStringList scrollsSideways(const tmqform& form);

private:
    QWidget m_window;
    QMdiArea* m_desk;
    QMdiArea* m_dock;
    QPointer<QMdiArea> m_previousDesk;
    QPointer<QMdiArea> m_previousDock;
    const SmallScreen* m_previous;
};

} // namespace quendral

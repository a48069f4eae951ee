#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class QRubberBand;

namespace quendral {

/// The main window's dock for the windows that stay in sight beside the forms, such as those of the bridges. They lie
/// where the program puts them, without title bars, and the dock scrolls to those that reach beyond its edges. Each
/// is a window of its own for the keyboard: its access keys work while it holds the focus, Tab goes round within it,
/// and Ctrl+Tab goes to the others as on the desk. Unlike the desk, it has no frames, title bars or menus to make.
class DockHost final : public QScrollArea {
public:
    explicit DockHost(QWidget* parent = nullptr);
    ~DockHost() override;

    /// Takes `window` into a place of its own, which moves and sizes it in the dock: returned, as `size` with the
    /// window in it. A place that is deleted takes the window with it.
    QWidget* take(QWidget& window, QSize size);
    /// The places of its windows, in the order that they came; their geometry is where they lie in the dock, however
    /// far it is scrolled.
    QList<QWidget*> windows() const;
    /// The dock that holds the place of a window; null for any other widget.
    static DockHost* holding(const QWidget& place);
    /// Called with the window that was clicked where none of its controls took the press, or that Ctrl+Tab came to,
    /// which stays minimised if it is.
    void onChosen(std::function<void(QWidget& window)> chosen) { m_chosen = std::move(chosen); }
    /// Called as a window is minimised or brought back.
    void onStateChanged(std::function<void()> changed) { m_stateChanged = std::move(changed); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class DockPlace;

    /// What its windows in sight cover.
    QRect covered() const;
    /// Scrolls over what the windows cover, and at least the room that the dock shows: beyond it, the dock scrolls.
    void fitToWindows();
    /// Its scroll bars step as the desk's do.
    void stepAsTheDesk();
    void chosen(QWidget& window);
    void stateChanged();
    /// Ctrl+Tab, as on the desk: Tab with Ctrl held goes `step` further through the windows in the order that they
    /// came, from the one at `from`, and frames it once Ctrl has been held for a while; letting go of Ctrl gives it the
    /// focus, or, let go at once, the window that held the focus before `from`.
    void ctrlPressed();
    bool ctrlJustPressed() const;
    void highlightNext(QWidget& from, int step);
    void frameHighlighted();
    void highlightNone();
    void activateHighlighted();

    std::function<void(QWidget&)> m_chosen;
    std::function<void()> m_stateChanged;
    std::vector<QPointer<QWidget>> m_came;
    std::vector<QPointer<QWidget>> m_lastFocused;
    QElapsedTimer m_sinceCtrl;
    QPointer<QWidget> m_from;
    QMetaObject::Connection m_followingFocus;
    QPointer<QWidget> m_highlighted;
    QRubberBand* m_band = nullptr;
};

} // namespace quendral

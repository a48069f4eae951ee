#pragma once

#include <QToolBar>

#include <optional>

namespace quendral {

class tmqform;

/// The navigation toolbar. It keeps no state of the form: at each refresh its buttons follow the form that it drives.
class tmqnavbar : public QToolBar {
public:
    /// The main window's, `Toolbar`: it drives whichever form is active, and carries the message icon.
    tmqnavbar();
    /// One on a data form that cannot reach the main window's.
    explicit tmqnavbar(tmqform& form);
    ~tmqnavbar() override;

    /// Whether the main window shows one.
    static bool isInMainWindow();
    /// Has the message icon of the main window's say whether messages wait unread.
    static void showUnreadMessages(bool unread);
    /// Has the buttons' icons read on a worker, and drawn disabled there as the first toolbar shows them, before it
    /// shows them.
    static void drawIconsAhead();
    /// The size of its icons.
    static constexpr QSize buttonIconSize{22, 22};

    /// Runs by itself when a form is activated or refreshed.
    void Refresh();

private:
    void addButtons();
    tmqform* form() const;

    tmqform* m_form = nullptr;
    QList<QAction*> m_buttons;
    QAction* m_picEmail = nullptr;
    /// Whether the message icon shows that messages wait, once it shows.
    std::optional<bool> m_showsUnread;
};

} // namespace quendral

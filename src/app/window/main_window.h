#pragma once

#include "platform/base/clock.h"

#include <QMainWindow>

class QLabel;

namespace quendral {

class Desk;
class MenuDefinition;
struct MenuEntry;
class tmqform;

/// The menu bar, the toolbars, the desk for the forms and the status line.
class MainWindow final : public QMainWindow {
public:
    explicit MainWindow(const MenuDefinition& menu);
    /// Closes all forms.
    ~MainWindow() override;

    Desk& desk() const { return *m_desk; }
    /// Restores it when it is minimised, and puts it in front.
    void comeForward();
    /// Shows `appl.lblautomessage` and `appl.lbltaginfo`.
    void showScreenLines();

private:
    void closeEvent(QCloseEvent* event) override;
    /// No toolbar can be switched off.
    QMenu* createPopupMenu() override { return nullptr; }

    void addEntries(QMenu& menu, const std::vector<MenuEntry>& entries);
    QAction* makeAction(const MenuEntry& entry);
    void addWindowMenu();
    void addLaneMessage();
    void addStatusLine();
    void showDate();
    void applyConditions();

    Desk* m_desk;
    QToolBar* m_quickBar;
    QLabel* m_laneMessage;
    QLabel* m_dateAndDossier;
    std::vector<std::function<void()>> m_conditions;
    const tmqform* m_lastActive = nullptr;
    Timer m_minute{[this] { showDate(); }};
};

/// "Quendral - " and the name of the first firm; just "Quendral" while that has none.
QString programCaption();

} // namespace quendral

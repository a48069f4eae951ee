#include "app/window/main_window.h"

#include "app/window/desk.h"
#include "app/window/menu_definition.h"
#include "app/window/workplace.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "ui/data/tmqnavbar.h"
#include "ui/form/commands.h"
#include "ui/form/form_registry.h"
#include "ui/style/style.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace quendral {
namespace {

/// A line is drawn between entries whose numbers lie in different hundreds.
constexpr int sectionSize = 100;

QLabel* plainLabel(const QString& text = {})
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* statusItem(const QString& icon, const QString& text)
{
    auto* picture = new QLabel;
    picture->setPixmap(themeIcon(icon).pixmap(16));
    QWidget* item = sideBySide({picture, plainLabel(text)}, spacing::betweenLines);
    item->setContentsMargins(0, 0, spacing::margin, 0);
    return item;
}

bool offersSomething(const QMenu& menu)
{
    return std::ranges::any_of(menu.actions(),
                               [](QAction* action) { return action->isVisible() && !action->isSeparator(); });
}

/// A pass code has no name.
QString shownUser()
{
    return appl.username.isEmpty() ? appl.user : appl.username;
}

} // namespace

QString programCaption()
{
    const QString firm = sysvar.firma1.trimmed();
    return firm.isEmpty() ? "Quendral" : "Quendral - " + firm;
}

MainWindow::MainWindow(const MenuDefinition& menu)
    : m_desk(new Desk), m_quickBar(new QToolBar), m_laneMessage(plainLabel()), m_dateAndDossier(plainLabel())
{
    setWindowTitle(programCaption() + " [" + appl.username + ']');
    setCentralWidget(m_desk);
    setFormHost(m_desk);
    m_desk->screen_bitmap();
    // Without a window manager, nothing would maximise it.
    setGeometry(screen()->availableGeometry());

    auto* navigation = new tmqnavbar;
    navigation->setMovable(false);
    addToolBar(navigation);
    m_quickBar->setMovable(false);
    m_quickBar->setIconSize(navigation->iconSize());
    m_quickBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(m_quickBar);

    for (const MenuEntry& group : menu.groups()) {
        QMenu* pulldown = menuBar()->addMenu(translated(group.caption));
        addEntries(*pulldown, group.entries);
    }
    addWindowMenu();
    addLaneMessage();
    addStatusLine();

    // Settings change in forms, so the conditions are looked at again when one has closed.
    applyConditions();
    watchActiveForm(this, [this] {
        if (std::exchange(m_lastActive, activeForm()) != activeForm())
            applyConditions();
    });
}

MainWindow::~MainWindow()
{
    closeAllForms();
    setFormHost(nullptr);
}

void MainWindow::comeForward()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void MainWindow::showScreenLines()
{
    m_laneMessage->setText(appl.lblautomessage);
    m_desk->viewport()->update();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reportingErrors(ExitProcWeight);
}

void MainWindow::addEntries(QMenu& menu, const std::vector<MenuEntry>& entries)
{
    int section = 0;
    for (const MenuEntry& entry : entries) {
        if (std::exchange(section, entry.order / sectionSize) != entry.order / sectionSize)
            menu.addSeparator();
        if (entry.action.isEmpty())
            addEntries(*menu.addMenu(translated(entry.caption)), entry.entries);
        else
            menu.addAction(makeAction(entry));
    }
    m_conditions.push_back([&menu] { menu.menuAction()->setVisible(offersSomething(menu)); });
}

QAction* MainWindow::makeAction(const MenuEntry& entry)
{
    auto* action = new QAction(translated(entry.caption), this);
    if (!entry.icon.isEmpty())
        action->setIcon(themeIcon(entry.icon));
    action->setShortcut(entry.key);
    connect(action, &QAction::triggered, [name = entry.action] { reportingErrors([&] { runAction(name); }); });
    if (entry.onToolBar)
        m_quickBar->addAction(action);
    if (!entry.condition.isEmpty()) {
        m_conditions.push_back([action, condition = entry.condition]() mutable {
            // One that fails is reported once.
            if (!guarded([&] { action->setVisible(condition.holds()); }))
                condition = {};
        });
    }
    return action;
}

void MainWindow::applyConditions()
{
    for (const auto& apply : m_conditions)
        apply();
}

void MainWindow::addWindowMenu()
{
    QMenu* menu = menuBar()->addMenu(translated("Vensters"));
    connect(menu, &QMenu::aboutToShow, [menu] {
        menu->clear();
        for (tmqform* form : openForms()) {
            // The window is the context, since a form may close while the menu is open.
            QAction* line =
                menu->addAction(withoutAccessKey(form->title()), form->window(), [form] { form->activate(); });
            line->setCheckable(true);
            line->setChecked(form == activeForm());
        }
        if (menu->isEmpty())
            menu->addAction(translated("Geen open vensters"))->setEnabled(false);
    });
}

/// In the room that the toolbars leave, where no form can cover it.
void MainWindow::addLaneMessage()
{
    m_laneMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_laneMessage->setWordWrap(true);
    m_laneMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setBold(m_laneMessage);
    m_laneMessage->setForegroundRole(QPalette::WindowText); // In a toolbar it would take that of the buttons.
    setTextColour(m_laneMessage, colourOf(Tone::Bad));
    QWidget* room = sideBySide({m_laneMessage}, 0);
    room->setContentsMargins(spacing::margin, 0, spacing::withinLine, 0);
    room->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    room->setFixedHeight(2 * m_laneMessage->fontMetrics().lineSpacing());
    m_quickBar->addWidget(room);
    showScreenLines();
}

void MainWindow::addStatusLine()
{
    QStatusBar* line = statusBar();
    line->setSizeGripEnabled(false);
    line->addWidget(m_dateAndDossier);
    if (appl.login_exclusive)
        line->addPermanentWidget(statusItem("object-locked", translated("Exclusief")));
    line->addPermanentWidget(statusItem("im-user", shownUser()));
    line->addPermanentWidget(statusItem("globe", Kt(appl.taal, "Nederlands", "Français", "English", "Deutsch")));
    showDate();
    m_minute.start(60s);
}

void MainWindow::showDate()
{
    m_dateAndDossier->setText(translated("  Datum : %1     Dossier : %2").arg(today().toString(), appl.dossier));
}

} // namespace quendral

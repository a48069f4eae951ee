#include "app/window/main_window.h"

#include "app/window/desk.h"
#include "app/window/menu_definition.h"
#include "app/window/workplace.h"
#include "lib/access/register.h"
#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/interaction/errors.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/base/os/memory.h"
#include "ui/data/tmqnavbar.h"
#include "ui/form/commands.h"
#include "ui/form/dock.h"
#include "ui/form/dock_host.h"
#include "ui/form/form_registry.h"
#include "ui/style/access_keys.h"
#include "ui/style/drawing_store.h"
#include "ui/style/flat_style.h"
#include "ui/style/plain_label.h"
#include "ui/style/style.h"
#include "ui/style/theme_icon.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <array>

namespace quendral {
namespace {

/// A line is drawn between entries whose numbers lie in different hundreds.
constexpr int sectionSize = 100;

QLabel* plainLabel(const QString& text = {})
{
    return new PlainLabel(text);
}

/// The lanes' message, on the two lines of the room that the toolbar leaves it. It takes what room it is given, so its
/// layout has no use for its sizes, which QLabel would find by laying its text out five times at each change.
class LaneMessage final : public QLabel {
public:
    LaneMessage() { setTextFormat(Qt::PlainText); }

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

/// The status line's.
constexpr int statusIconSize = 16;
const QString lockedIcon = "object-locked";
const QString userIcon = "im-user";
const QString languageIcon = "globe";

QWidget* statusItem(const QString& icon, const QString& text)
{
    auto* picture = new QLabel;
    picture->setPixmap(themeIcon(icon).pixmap(statusIconSize));
    QWidget* item = sideBySide({picture, plainLabel(text)}, spacing::betweenLines);
    item->setContentsMargins(0, 0, spacing::margin, 0);
    return item;
}

bool offersSomething(const QMenu& menu)
{
    return std::ranges::any_of(menu.actions(),
                               [](QAction* action) { return action->isVisible() && !action->isSeparator(); });
}

/// The same for entries that no menu shows yet. A condition that fails is reported once, and its entry then offered, as
/// its action would show it.
bool offersSomething(std::vector<MenuEntry>& entries)
{
    return std::ranges::any_of(entries, [](MenuEntry& entry) {
        if (entry.action.isEmpty())
            return offersSomething(entry.entries);
        bool holds = true;
        if (!guarded([&] { holds = entry.condition.holds(); }))
            entry.condition = {};
        return holds;
    });
}

/// The per-workstation row that holds where the dock of the stations lies: "L" or "R" and the width that its windows
/// gave it, or "F" and its geometry.
const QString dockPlace = "DCK";
/// How long the dock's place stays as it is before it is kept.
constexpr Milliseconds dockSettles = 2s;

std::shared_future<void>& fontsFoundAhead()
{
    static std::shared_future<void> found;
    return found;
}

/// A pass code has no name.
QString shownUser()
{
    return appl.username.isEmpty() ? appl.user : appl.username;
}

} // namespace

QString programCaption(const QString& firm)
{
    return firm.trimmed().isEmpty() ? "Quendral" : "Quendral - " + firm.trimmed();
}

QString programCaption()
{
    if (!appl.trevinox)
        return "Tmq Orvex 32";
    return programCaption(sysvar.firma1);
}

MainWindow::MainWindow(const MenuDefinition& menu)
    : m_desk(deskOnceFontsAreFound()),
      m_stations(new QDockWidget(translated("Weegbruggen"))),
      m_stationArea(new DockHost),
      m_quickBar(new QToolBar),
      m_laneMessage(new LaneMessage),
      m_dateAndDossier(plainLabel())
{
    const auto showTitle = [this] {
        setWindowTitle((appl.trevinox ? programCaption(shippedName(firstFirmName())) : programCaption()) + " [" +
                       appl.username + ']');
        m_desk->viewport()->update();
    };
    showTitle();
    // The office may rename the first firm while the program runs.
    whenFirmsChange([window = QPointer(this), showTitle] {
        if (window)
            showTitle();
    });
    setCentralWidget(m_desk);
    setFormHost(m_desk);
    m_desk->screen_bitmap();
    // Without a window manager, nothing would maximise it. Where the system already knows the frame that it puts
    // around the window, the window is laid out once, at the size that it will have maximised. It is made at its
    // place: one that it were moved to once made would only reach the window system as it is shown, where that undoes
    // the maximised state that the window has been given meanwhile, and asks twice more of the window system.
    setGeometry(screen()->availableGeometry());
    create();
    if (const QMargins frame = windowHandle()->frameMargins(); !frame.isNull())
        setGeometry(geometry() - frame);
    preparePicture();

    auto* navigation = new tmqnavbar;
    navigation->setMovable(false);
    addToolBar(navigation);
    m_quickBar->setMovable(false);
    m_quickBar->setIconSize(navigation->iconSize());
    m_quickBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(m_quickBar);

    for (const MenuEntry& group : menu.groups())
        addPulldown(group);
    addWindowMenu();
    addLaneMessage();
    addStatusLine();
    addStationDock();

    // Settings change in forms, so the conditions are looked at again when one has closed.
    applyConditions();
    watchActiveForm(this, [this] {
        fitStationDock();
        if (std::exchange(m_lastActive, activeForm()) != activeForm())
            applyConditions();
    });
}

MainWindow::~MainWindow()
{
    m_keepingDock.stop();
    guarded([this] { storeStationDock(); });
    closeAllForms();
    setFormHost(nullptr);
    setDockHost(nullptr);
}

void MainWindow::drawIconsAhead()
{
    tmqnavbar::drawIconsAhead();
    readThemeIconsAhead({{userIcon, statusIconSize}, {languageIcon, statusIconSize}});
}

void MainWindow::drawToolBarIconsAhead()
{
    // Which icons the toolbar shows is known once the menu is read: a worker waits for that, rather than the start.
    readThemeIconsAhead([toolBarIcons = MenuDefinition::toolBarIconsAhead()] {
        QList<std::pair<QString, int>> icons;
        for (const QString& icon : toolBarIcons())
            icons.append({icon, tmqnavbar::buttonIconSize.height()});
        return icons;
    });
}

namespace {

/// Every toolbar shows the standard icon of its extension button, and the stations' dock those of its title bar, as the
/// window is first laid out.
const QList<QStyle::StandardPixmap> standardIconsOfTheWindow{
    QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarCloseButton};

} // namespace

void MainWindow::readStandardIcons()
{
    // The style keeps them from now on, and makes each once something asks about it.
    for (const QStyle::StandardPixmap icon : standardIconsOfTheWindow)
        QApplication::style()->standardIcon(icon).isNull();
}

bool MainWindow::standardIconsKept()
{
    return FlatStyle::keepsPicturesOf(DrawingStore::ofUser(), standardIconsOfTheWindow,
                                      QGuiApplication::isRightToLeft());
}

void MainWindow::findsFontsAhead(std::shared_future<void> found)
{
    fontsFoundAhead() = std::move(found);
}

Desk* MainWindow::deskOnceFontsAreFound()
{
    // The desk's scroll bars are the first to measure a text.
    if (const std::shared_future found = std::exchange(fontsFoundAhead(), {}); found.valid())
        found.wait();
    return new Desk;
}

std::vector<QFont> MainWindow::fonts()
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return {QApplication::font(), bold};
}

void MainWindow::loadFontsAhead()
{
    for (const QFont& font : fonts())
        QFontMetrics(font).height();
}

void MainWindow::drawGlyphsAhead(int part)
{
    // The commonest first, in both fonts. A glyph is drawn alike wherever it stands, since the font's own hinting puts
    // each on a whole pixel.
    static const std::array<QString, 3> glyphs{"aenrtoisdlgkmbuvcphwjfzyqx", "WBGSDCTVOKRIMNEPAFHLJUQXYZ0123456789",
                                               " .,:;-/()[]<>&'\"!?%+*=_\u2026"};
    const std::vector<QFont> faces = fonts();
    const QFont& font = faces.at(part % faces.size());
    const QString& text = glyphs.at(part / faces.size());
    const QFontMetrics metrics(font);
    QImage picture(metrics.horizontalAdvance(text) + 1, metrics.height(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.drawText(QPoint(0, metrics.ascent()), text);
}

void MainWindow::preparePicture()
{
    // The picture of the window is some megabytes, whose pages the system would hand out one at a time as the window
    // is first painted; it has them on a worker while the window is being built. A picture of another size is had
    // anew when the window is painted.
    QBackingStore* store = backingStore();
    if (!store)
        return;
    store->resize(size());
    if (const QPaintDevice* device = store->paintDevice(); device && device->devType() == QInternal::Image) {
        const auto& picture = static_cast<const QImage&>(*device);
        m_pictureReady = preparePagesAhead(picture.constBits(), picture.sizeInBytes());
    }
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
    fitQuickBar();
    m_desk->viewport()->update();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reportingErrors(ExitProcWeight);
}

void MainWindow::addPulldown(const MenuEntry& group)
{
    QMenu* pulldown = menuBar()->addMenu(translated(group.caption));
    // Its entries are made when it first opens, but for those that work before: a key, or a button on the toolbar.
    struct Lazy {
        std::vector<MenuEntry> entries;
        std::map<const MenuEntry*, QAction*> made;
        bool built = false;
    };
    auto lazy = std::make_shared<Lazy>(Lazy{.entries = group.entries});
    const std::function<void(const std::vector<MenuEntry>&)> makeEarly = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& entry : entries) {
            if (entry.action.isEmpty()) {
                makeEarly(entry.entries);
            } else if (!entry.key.isEmpty() || entry.onToolBar) {
                QAction* action = makeAction(entry);
                addAction(action); // so that its key works while no menu holds it
                lazy->made[&entry] = action;
            }
        }
    };
    makeEarly(lazy->entries);
    connect(pulldown, &QMenu::aboutToShow, pulldown, [this, pulldown, lazy] {
        if (std::exchange(lazy->built, true))
            return;
        const std::size_t before = m_conditions.size();
        addEntries(*pulldown, lazy->entries, lazy->made);
        for (std::size_t added = before; added < m_conditions.size(); ++added)
            m_conditions[added]();
        giveAccessKeys(pulldown->actions());
    });
    // From the conditions themselves, which the entries' actions may not have followed yet.
    m_conditions.push_back([pulldown, lazy] { pulldown->menuAction()->setVisible(offersSomething(lazy->entries)); });
}

void MainWindow::addEntries(QMenu& menu, const std::vector<MenuEntry>& entries,
                            const std::map<const MenuEntry*, QAction*>& made)
{
    int section = 0;
    for (const MenuEntry& entry : entries) {
        if (std::exchange(section, entry.order / sectionSize) != entry.order / sectionSize)
            menu.addSeparator();
        if (entry.action.isEmpty())
            addEntries(*menu.addMenu(translated(entry.caption)), entry.entries, made);
        else if (const auto early = made.find(&entry); early != made.end())
            menu.addAction(early->second);
        else
            menu.addAction(makeAction(entry));
    }
    // Only the entries that the conditions show need keys of their own.
    connect(&menu, &QMenu::aboutToShow, &menu, [&menu] { giveAccessKeys(menu.actions()); });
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
    // The keys follow from which pulldowns show, in their order: each form that comes to the front looks at the
    // conditions again, and mostly leaves the same pulldowns.
    std::vector<const QAction*> shown;
    for (const QAction* pulldown : menuBar()->actions()) {
        if (pulldown->isVisible())
            shown.push_back(pulldown);
    }
    if (std::exchange(m_keyedPulldowns, shown) != shown)
        giveAccessKeys(menuBar()->actions());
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
        giveAccessKeys(menu->actions());
    });
}

/// In the room that the toolbars leave, where no form can cover it.
void MainWindow::addLaneMessage()
{
    m_quickBar->setObjectName("quickBar");
    m_laneMessage->setObjectName("laneMessage");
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
    // The toolbar is laid out anew after it changes size; the room that it leaves the message is known then.
    m_quickBar->installEventFilter(this);
    showScreenLines();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_quickBar && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { fitQuickBar(); });
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitQuickBar()
{
    // Without a message the names have all the room that they have now, which is what the start has. Before it is
    // shown the bar has no width of its own: it is fitted once it is laid out, before it is first painted.
    if ((m_laneMessage->text().isEmpty() && m_quickBar->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) ||
        !m_quickBar->isVisible())
        return;
    const auto shownButtons = [this] {
        std::vector<QToolButton*> buttons;
        for (QAction* action : m_quickBar->actions()) {
            if (auto* button = qobject_cast<QToolButton*>(m_quickBar->widgetForAction(action));
                button && action->isVisible())
                buttons.push_back(button);
        }
        return buttons;
    };
    const auto width = [&](Qt::ToolButtonStyle style) {
        int sum = 0;
        for (QToolButton* button : shownButtons()) {
            const Qt::ToolButtonStyle was = button->toolButtonStyle();
            button->setToolButtonStyle(style);
            sum += button->sizeHint().width();
            button->setToolButtonStyle(was);
        }
        return sum;
    };
    const QWidget& room = *m_laneMessage->parentWidget();
    const int margins = room.contentsMargins().left() + room.contentsMargins().right();
    const int withNames = room.width() + width(m_quickBar->toolButtonStyle()) - width(Qt::ToolButtonTextBesideIcon);
    // The least width that shows the message on its two lines, which is no more than its width on one. Where the names
    // leave it that much, each try of a width would lay the message out for nothing.
    const int oneLine = m_laneMessage->fontMetrics().horizontalAdvance(m_laneMessage->text()) + 1;
    const auto leastOnTwoLines = [&] {
        const int lines = 2 * m_laneMessage->fontMetrics().lineSpacing();
        int least = 0;
        for (int most = oneLine; least < most;) {
            const int middle = (least + most) / 2;
            if (m_laneMessage->heightForWidth(middle) <= lines)
                most = middle;
            else
                least = middle + 1;
        }
        return least;
    };
    const int needed = m_laneMessage->text().isEmpty()  ? 0
                       : withNames >= oneLine + margins ? oneLine + margins
                                                        : leastOnTwoLines() + margins;
    m_quickBar->setToolButtonStyle(withNames >= needed ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void MainWindow::addStatusLine()
{
    QStatusBar* line = statusBar();
    line->setSizeGripEnabled(false);
    line->addWidget(m_dateAndDossier);
    if (appl.login_exclusive)
        line->addPermanentWidget(statusItem(lockedIcon, translated("Exclusief")));
    line->addPermanentWidget(statusItem(userIcon, shownUser()));
    line->addPermanentWidget(statusItem(languageIcon, Kt(appl.taal, "Nederlands", "Français", "English", "Deutsch")));
    showDate();
    m_minute.start(60s);
}

/// At the left edge by default; a workstation with a second screen can put it there, and keeps it where it was left.
void MainWindow::addStationDock()
{
    m_stations->setObjectName("stations");
    m_stations->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // The windows stack downwards, so they stand at a side.
    m_stations->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    m_stationArea->setObjectName("stationArea");
    m_stationArea->setFrameShape(QFrame::NoFrame);
    m_stationArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_stationArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_stations->setWidget(m_stationArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_stations);
    setDockHost(m_stationArea);
    // The windows that the centre opens at the start find the dock in its place.
    m_stations->setVisible(appl.trevinox && sysvar.__communicatie_autostart);
    guarded([this] { restoreStationDock(); });
    connect(m_stations, &QDockWidget::dockLocationChanged, this, [this] { guarded([this] { storeStationDock(); }); });
    connect(m_stations, &QDockWidget::topLevelChanged, this, [this] { guarded([this] { storeStationDock(); }); });
}

void MainWindow::fitStationDock()
{
    const auto isOpen = [](const tmqform* form) { return isKeptInDock(*form) && form->isOpen(); };
    const bool holdsWindows = std::ranges::any_of(openForms(), isOpen);
    if (!holdsWindows && m_stations->isVisible())
        guarded([this] { storeStationDock(); });
    if (holdsWindows != m_stations->isVisible()) {
        m_stations->setVisible(holdsWindows);
        // The windows took their places while it was hidden, and it measured its scroll bars against a viewport that
        // was not yet laid out: once it is, they are measured again, lest it scroll sideways by a scroll bar's width.
        if (holdsWindows) {
            QTimer::singleShot(0, m_stationArea, [area = m_stationArea] {
                QResizeEvent again(area->viewport()->size(), area->viewport()->size());
                QCoreApplication::sendEvent(area->viewport(), &again);
            });
        }
    }
    if (m_stations->isVisible() && m_floatingPlace)
        m_stations->setGeometry(*std::exchange(m_floatingPlace, std::nullopt));
    int right = 0, bottom = 0;
    for (const QWidget* window : m_stationArea->windows()) {
        if (!window->isHidden() && !window->isMinimized()) {
            right = std::max(right, window->geometry().right() + 1);
            bottom = std::max(bottom, window->geometry().bottom() + 1);
        }
    }
    // Windows below the dock's edge are scrolled to, and the scroll bar takes its width beside them. Where they lie is
    // counted from the dock's top however far it is scrolled.
    const int scrollBar = bottom > m_stationArea->height() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int needed = right + spacing::betweenLines + scrollBar;
    if (std::exchange(m_neededWidth, needed) == needed)
        return;
    m_stationArea->setMinimumWidth(needed);
    if (!m_stations->isFloating())
        resizeDocks({m_stations}, {needed}, Qt::Horizontal);
    // Kept soon, not only when the program ends: a workstation that was switched off or whose program was ended
    // otherwise starts with the dock as wide as its windows all the same, and lays out and paints its desk once. Not
    // at once, since each write waits for the disk and the windows that open together widen it one after another.
    m_keepingDock.startOnce(dockSettles);
}

void MainWindow::restoreStationDock()
{
    m_keptDockPlace = MachineRegisterKey(dockPlace);
    const QStringList place = m_keptDockPlace.split(u' ', Qt::SkipEmptyParts);
    const auto number = [&place](int at) { return place.value(at).toInt(); };
    if (place.size() == 5 && place[0] == "F") {
        const QRect geometry(number(1), number(2), number(3), number(4));
        // A second screen that is gone leaves it at the edge of the main window.
        if (!QGuiApplication::screenAt(geometry.center()) || geometry.isEmpty())
            return;
        m_stations->setFloating(true);
        m_stations->setGeometry(geometry);
        m_floatingPlace = geometry; // A dock that is still hidden is placed anew when it is shown.
        return;
    }
    if (place.value(0) == "R")
        addDockWidget(Qt::RightDockWidgetArea, m_stations);
    // A dock that holds the stations from the start has the width that they gave it last time, so that the desk beside
    // it is laid out and painted once rather than again when they have come.
    const int width = number(1);
    if (m_stations->isVisibleTo(this) && width > 0 && width < screen()->availableGeometry().width()) {
        m_neededWidth = width;
        m_stationArea->setMinimumWidth(width);
        resizeDocks({m_stations}, {width}, Qt::Horizontal);
    }
}

void MainWindow::storeStationDock() const
{
    // A hidden dock has no place of its own: it keeps the last.
    if (m_stations->isHidden())
        return;
    const QRect geometry = m_stations->geometry();
    const QString side = dockWidgetArea(m_stations) == Qt::RightDockWidgetArea ? "R" : "L";
    // Its width follows the windows in it, and is kept for the next start.
    const QString place =
        m_stations->isFloating()
            ? QString("F %1 %2 %3 %4").arg(geometry.x()).arg(geometry.y()).arg(geometry.width()).arg(geometry.height())
        : m_neededWidth > 0 ? side + ' ' + QString::number(m_neededWidth)
                            : side;
    if (place == m_keptDockPlace)
        return;
    MachineRegisterKey(dockPlace, place);
    m_keptDockPlace = place;
}

void MainWindow::showDate()
{
    m_dateAndDossier->setText(translated("  Datum : %1     Dossier : %2").arg(today().toString(), appl.dossier));
}

} // namespace quendral

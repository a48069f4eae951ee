#include "ui/form/form_manager.h"

#include "lib/appl/appl.h"
#include "platform/db/transaction.h"
#include "ui/form/focus_controller.h"
#include "ui/layout/form_window.h"
#include "ui/layout/layout_builder.h"
#include "ui/layout/scrolling_content.h"

#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace quendral {
namespace {

/// What the window manager or the workspace puts around a window: its title bar, and a few pixels of border at least.
QMargins assumedFrame(const QWidget& window)
{
    constexpr int leastBorder = 4;
    const int border = std::max(leastBorder, window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

/// A workspace watches every event of the program, as it comes, for the few that it needs of others than its own
/// windows: the keys, which go from window to window with Ctrl+Tab, and the program's activation. This passes it just
/// those; the events of its windows reach it through their own watch. One workspace that looks at every event costs
/// each window that opens and each paint more than the event itself.
class HostEvents final : public QObject {
public:
    static void watchFor(QMdiArea& host)
    {
        static QPointer<HostEvents> events;
        if (!events)
            events = new HostEvents(qApp);
        const auto isHost = [&host](const QPointer<QMdiArea>& watched) { return watched == &host; };
        if (std::ranges::any_of(events->m_hosts, isHost))
            return;
        qApp->removeEventFilter(&host);
        // The last one made was asked first.
        events->m_hosts.insert(events->m_hosts.begin(), &host);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ApplicationActivate:
        case QEvent::ApplicationDeactivate: break;
        default: return false;
        }
        std::erase_if(m_hosts, [](const QPointer<QMdiArea>& host) { return host.isNull(); });
        for (const QPointer<QMdiArea>& host : std::vector(m_hosts)) {
            if (host && static_cast<QObject*>(host.data())->eventFilter(watched, event))
                return true;
        }
        return false;
    }

private:
    explicit HostEvents(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    std::vector<QPointer<QMdiArea>> m_hosts;
};

/// Tells the forms of the desk when it has another size: during the start the main window lays it out only after the
/// first of them have opened.
class DeskWatch final : public QObject {
public:
    explicit DeskWatch(QObject* desk) : QObject(desk) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            FormManager::instance().deskResized(*watched);
        return QObject::eventFilter(watched, event);
    }
};

/// A window over the whole screen, such as the driver's kiosk, hides the desk and the dock: what opens over it has the
/// screen. Null when the desk is in sight.
const QWidget* fullScreenOwner()
{
    // The program's widgets are gone through to find the windows among them: the window system's own few are asked
    // first, as most of the time none of them covers the screen.
    if (std::ranges::none_of(QGuiApplication::topLevelWindows(), [](const QWindow* window) {
            return window->isVisible() && window->windowStates().testFlag(Qt::WindowFullScreen);
        }))
        return nullptr;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isFullScreen())
            return window;
    }
    return nullptr;
}

bool remembersSize(const tmqform& form)
{
    return form.windowing.borderstyle_sizeable && form.windowing.LoadProperties && !form.name().isEmpty();
}

/// What a window's contents ask, within the `room` where it lies: where they can make do with less, such as boxes that
/// narrow or a list that scrolls inside, it takes no more than the room, and the height that they then need.
QSize boundedHint(const QWidget& window, QSize room)
{
    const QSize needed = window.minimumSizeHint();
    const int width = std::max(std::min(window.sizeHint().width(), room.width()), needed.width());
    // Texts that wrap take more lines in less width.
    const int height = window.hasHeightForWidth() ? window.heightForWidth(width) : window.sizeHint().height();
    return {width, std::max(std::min(height, room.height()), needed.height())};
}

/// What it asks, or the size that it had when its user last closed it, within the `room` where it opens.
QSize openingSize(const tmqform& form, QSize room)
{
    QWidget* window = form.window();
    QSize size = window->sizeHint().expandedTo(form.windowing.preferredSize);
    if (window->hasHeightForWidth())
        size.setHeight(std::max(window->heightForWidth(size.width()), form.windowing.preferredSize.height()));
    if (remembersSize(form)) {
        const QSize stored(appl.userproperty_read("Width", form.path()).toInt(),
                           appl.userproperty_read("Height", form.path()).toInt());
        if (!stored.isEmpty())
            size = stored.boundedTo(room).expandedTo(window->minimumSizeHint());
    }
    return size;
}

void storeSize(const tmqform& form)
{
    appl.userproperty_write("Width", QString::number(form.window()->width()), form.path());
    appl.userproperty_write("Height", QString::number(form.window()->height()), form.path());
}

/// A window that opened on a smaller desk, and whose contents scroll there, gets the room that it would have had on
/// this one, within the desk.
void growOnDesk(QMdiSubWindow& hosted)
{
    QWidget& window = *hosted.widget();
    const QSize room = hosted.mdiArea()->size();
    const QSize inside = room.shrunkBy(assumedFrame(window));
    // Its buttons go back on one line where they fit there now, and give back the height of the lines that they
    // took.
    const int folded = window.sizeHint().height();
    const bool unfolded = LayoutBuilder::unfoldButtons(window);
    if (unfolded)
        LayoutBuilder::narrowTo(window, inside.width() - window.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const int givenBack = unfolded ? std::max(0, folded - window.sizeHint().height()) : 0;
    if (!ScrollingContent::growRoom(window, inside) && !unfolded)
        return;
    QSize needed = hosted.size().expandedTo(hosted.sizeHint().boundedTo(room));
    needed.setHeight(std::max(
        {hosted.height() - givenBack, hosted.sizeHint().boundedTo(room).height(), hosted.minimumSizeHint().height()}));
    hosted.resize(needed);
    hosted.move(std::max(0, std::min(hosted.x(), room.width() - needed.width())),
                std::max(0, std::min(hosted.y(), room.height() - needed.height())));
}

/// The room for a window of its own: the desk, which a dialog opens over, or the screen where the program's window is
/// not in sight.
QSize roomOfItsOwn(const QWidget& window)
{
    const QMdiArea* host = FormManager::instance().host();
    const bool overHost =
        host && host->isVisible() && !fullScreenOwner() && host->window()->screen() == window.screen();
    return (overHost ? host->size() : window.screen()->availableSize()).shrunkBy(assumedFrame(window));
}

/// How contents that need more than the `room` were made to do with it.
struct MadeToFit {
    bool narrowed = false;
    bool scrolls = false;
};

/// Where the contents are wider than the room, with room for a scroll bar beside them, their columns go below each
/// other and their tabs scroll; where they still need more, in either direction, they scroll inside, with their
/// buttons in sight.
MadeToFit makeFit(QWidget& window, QSize room)
{
    MadeToFit made;
    const int besideBar = room.width() - window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    made.narrowed = window.minimumSizeHint().width() > besideBar && LayoutBuilder::narrowTo(window, besideBar);
    const QSize needed = window.minimumSizeHint();
    made.scrolls =
        (needed.width() > room.width() || needed.height() > room.height()) && ScrollingContent::wrap(window, room);
    return made;
}

/// The size that it opens at in the `room` where it opens: on the desk, or over it, a form wider than the desk puts
/// its columns below each other and lets its tabs scroll, with room for a scroll bar beside them; one that is still
/// larger scrolls inside, with its buttons in sight. A touch form keeps its keys as they are, and takes the room of the
/// screen where it needs it.
QSize sizeToOpen(tmqform& form, QSize room, bool onDesk)
{
    QWidget& window = *form.window();
    QSize size;
    form.attempt([&] { size = openingSize(form, room); });
    if (onDesk && !form.windowing.touch) {
        const MadeToFit made = makeFit(window, room);
        if (made.narrowed || made.scrolls)
            form.attempt([&] { size = openingSize(form, room); });
        if (made.scrolls)
            size = size.boundedTo(room).expandedTo(window.minimumSizeHint());
    }
    return size;
}

/// A window that follows its contents takes what they ask within its desk, and stays on the desk. Its fields make do
/// with the room that the desk has, down to what they need; below that the desk scrolls rather than let them overlap.
void followContents(const tmqform& form)
{
    QWidget& outer = *form.outerWindow();
    if (outer.isHidden() || outer.isMinimized() || outer.isMaximized() || outer.isFullScreen())
        return;
    QWidget& window = *form.window();
    if (window.layout())
        window.layout()->activate();
    auto* hosted = qobject_cast<QMdiSubWindow*>(&outer);
    const QMdiArea* desk = hosted ? hosted->mdiArea() : nullptr;
    const QMargins frame = &outer == &window ? QMargins() : outer.contentsMargins();
    const QSize room = desk ? desk->size().shrunkBy(frame) : roomOfItsOwn(window);
    // Contents that came to need more than the desk, such as the inputs that a weighing screen shows once its kind is
    // chosen, do with it as they would have at the opening.
    if (desk && makeFit(window, room).scrolls && window.layout())
        window.layout()->activate();
    const QSize size = boundedHint(window, room).grownBy(frame);
    if (outer.minimumSize() != size || outer.maximumSize() != size)
        outer.setFixedSize(size);
    if (desk)
        outer.move(std::max(0, std::min(outer.x(), desk->width() - size.width())),
                   std::max(0, std::min(outer.y(), desk->height() - size.height())));
}

/// Follows the contents of such a window whenever their layout changes.
class ContentsWatch final : public QObject {
public:
    explicit ContentsWatch(const tmqform& form) : QObject(form.window()), m_form(form) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            followContents(m_form);
        return false;
    }

private:
    const tmqform& m_form;
};

/// The main window's menu bar while it holds no buttons of a maximised window: a window that joins the desk or the
/// dock, hides or is minimised then leaves it as it is, though Qt's own has it painted anew for the buttons that it
/// takes off it.
QMenuBar* menuBarWithoutButtons(const QWidget& window)
{
    const auto* main = qobject_cast<const QMainWindow*>(window.window());
    auto* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    const bool holdsButtons = bar && (bar->cornerWidget(Qt::TopLeftCorner) || bar->cornerWidget(Qt::TopRightCorner));
    return bar && !holdsButtons && !bar->testAttribute(Qt::WA_UpdatesDisabled) ? bar : nullptr;
}

/// Keeps a menu bar from being painted anew while a window takes off it the buttons that it does not hold. What else
/// changes the bar meanwhile, such as a pulldown that the conditions show as a form is minimised, has it painted once
/// its updates are back.
class MenuBarLeftAsItIs final : public QObject {
public:
    explicit MenuBarLeftAsItIs(QMenuBar& bar) : m_bar(bar)
    {
        bar.setAttribute(Qt::WA_UpdatesDisabled);
        bar.installEventFilter(this);
    }

    ~MenuBarLeftAsItIs() override
    {
        m_bar.removeEventFilter(this);
        // The flag alone, unlike setUpdatesEnabled(), asks for no paint once it is taken away.
        m_bar.setAttribute(Qt::WA_UpdatesDisabled, false);
        if (m_changed)
            m_bar.update();
    }

    MenuBarLeftAsItIs(const MenuBarLeftAsItIs&) = delete;
    MenuBarLeftAsItIs& operator=(const MenuBarLeftAsItIs&) = delete;

private:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
        case QEvent::EnabledChange:
        case QEvent::FontChange:
        case QEvent::LanguageChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::PaletteChange:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::StyleChange: m_changed = true; break;
        default: break;
        }
        return false;
    }

    QMenuBar& m_bar;
    bool m_changed = false;
};

/// A window on the desk or in the dock. Its frame takes the title for its title bar only once the window has opened
/// where it lies, and never where it has none, as in the dock: each resize, move and change of state would shape the
/// title again. The window keeps its title throughout, where the window system and assistive tools read it.
class HostedWindow final : public QMdiSubWindow {
public:
    HostedWindow(QWidget* parent, Qt::WindowFlags flags) : QMdiSubWindow(parent, flags) {}

    void showTitle()
    {
        if (std::exchange(m_titled, true) || windowFlags().testFlag(Qt::FramelessWindowHint))
            return;
        // The frame follows the layout of what it holds, which the opening asked to be done again.
        QCoreApplication::sendPostedEvents(widget(), QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        QEvent changed(QEvent::WindowTitleChange);
        QMdiSubWindow::event(&changed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Minimised, it keeps the size of its title bar whatever its hidden contents come to need, such as once they
        // are polished; it measures them again as it is brought back.
        if (watched == widget() && event->type() == QEvent::LayoutRequest && isMinimized())
            return false;
        return QMdiSubWindow::eventFilter(watched, event);
    }

    bool event(QEvent* event) override
    {
        const bool untitled = event->type() == QEvent::WindowTitleChange &&
                              (!m_titled || windowFlags().testFlag(Qt::FramelessWindowHint));
        if (untitled)
            return QWidget::event(event);
        const bool leavesMenuBar = event->type() == QEvent::ParentChange || event->type() == QEvent::Hide ||
                                   (event->type() == QEvent::WindowStateChange && !isMaximized());
        QMenuBar* const bar = leavesMenuBar ? menuBarWithoutButtons(*this) : nullptr;
        if (!bar)
            return QMdiSubWindow::event(event);
        const MenuBarLeftAsItIs leftAsItIs(*bar);
        return QMdiSubWindow::event(event);
    }

public:
    /// One that opened minimised is measured when it is first brought back: till then it shows only its title bar.
    bool measured = true;

private:
    bool m_titled = false;
};

/// Measures one that opened minimised on the desk as it is first brought back, as if it opened in sight on the desk
/// as that is now, and keeps it on the desk.
void measureOnDesk(HostedWindow& hosted)
{
    const FormWindow* window = FormWindow::holding(hosted.widget());
    if (std::exchange(hosted.measured, true) || !window || !hosted.mdiArea())
        return;
    // With its contents hidden, as a window that opens: what wraps them to scroll then shows with them.
    QWidget& contents = *hosted.widget();
    const bool shown = !contents.isHidden();
    contents.hide();
    FormManager::instance().bringIntoSight(window->form());
    const QSize desk = hosted.mdiArea()->size();
    const QSize size = sizeToOpen(window->form(), desk.shrunkBy(assumedFrame(contents)), true);
    contents.resize(size);
    hosted.resize(size.grownBy(hosted.contentsMargins()).boundedTo(desk).expandedTo(hosted.minimumSizeHint()));
    hosted.move(std::max(0, std::min(hosted.x(), desk.width() - hosted.width())),
                std::max(0, std::min(hosted.y(), desk.height() - hosted.height())));
    contents.setVisible(shown);
}

/// Its flags come with it, since each change of them after it is hosted lays the frame out again. One that is
/// `measured` later has a size of its own already as it is hosted, where the frame would otherwise measure its
/// contents.
HostedWindow* placeInHost(QMdiArea& host, QWidget* window, QSize size, Qt::WindowFlags flags, bool measured = true)
{
    // Hosting takes the focus from the control that the form gave it.
    QWidget* const focus = window->focusWidget();
    auto* outer = new HostedWindow(host.viewport(), flags);
    outer->measured = measured;
    if (!measured) {
        window->hide();
        outer->resize(size);
    }
    outer->setWidget(window);
    host.addSubWindow(outer);
    if (focus)
        focus->setFocus();
    outer->setAttribute(Qt::WA_DeleteOnClose, false);
    outer->setFocusPolicy(Qt::NoFocus);
    outer->setWindowIcon(QApplication::windowIcon());
    outer->ensurePolished();
    outer->resize(size.grownBy(outer->contentsMargins()));
    // A window that the desk grew under while it lay minimised comes back with the size that it had: it gets the
    // room there once its user brings it back.
    QObject::connect(outer, &QMdiSubWindow::windowStateChanged, outer,
                     [outer](Qt::WindowStates before, Qt::WindowStates now) {
                         const auto outOfPlace = Qt::WindowMinimized | Qt::WindowMaximized;
                         const bool inSight = (before & outOfPlace) && !(now & outOfPlace) && outer->mdiArea();
                         const bool backOnDesk = before.testFlag(Qt::WindowMinimized) && inSight;
                         // Before its contents show, once it has its own place on the desk: a maximised one has the
                         // desk's.
                         const bool measuredNow = inSight && !outer->measured;
                         if (measuredNow)
                             measureOnDesk(*outer);
                         if (before.testFlag(Qt::WindowMinimized) && !now.testFlag(Qt::WindowMinimized) &&
                             outer->widget() && outer->widget()->isHidden())
                             outer->widget()->show();
                         if (backOnDesk && !measuredNow)
                             growOnDesk(*outer);
                         // What the main toolbar offers depends on whether the active form is in sight.
                         FormManager::instance().windowStateChanged();
                     });
    return outer;
}

/// At the top, and as far as there is room beside the windows that stay open, such as those of the stations. It
/// leaves the title bars of the other forms in sight.
void findPlace(QWidget* outer, QSize room, const std::vector<tmqform*>& forms)
{
    const int step = outer->contentsMargins().top();
    QPoint place;
    for (const tmqform* form : forms) {
        const QWidget* other = form->outerWindow();
        if (other == outer || other->parentWidget() != outer->parentWidget() || other->isMinimized() ||
            other->isHidden())
            continue;
        if (form->windowing.closable)
            place = {std::max(place.x(), other->x() + step), std::max(place.y(), other->y() + step)};
        else
            place.setX(std::max(place.x(), other->geometry().right() + 1));
    }
    // Never below what its contents need: beside the stations' dock the desk scrolls rather than let fields overlap.
    outer->resize(outer->size().boundedTo(room).expandedTo(outer->minimumSizeHint()));
    outer->move(std::max(0, std::min(place.x(), room.width() - outer->width())),
                std::max(0, std::min(place.y(), room.height() - outer->height())));
}

/// The window that a dialog opens over. Just after a dialog closes the system may still call it the active one; a
/// dialog over that hidden window would stand behind a window that stays on top, such as the driver's kiosk.
const QWidget* dialogOwner()
{
    if (const QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    return fullScreenOwner();
}

void placeAsDialog(QWidget* window, bool mayCoverDock)
{
    const QWidget* owner = dialogOwner();
    window->setWindowFlags(Qt::Dialog);
    window->setWindowModality(Qt::ApplicationModal);
    placeOverWorkspace(*window, owner, mayCoverDock);
    if (!owner)
        return;
    window->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

} // namespace

FormManager::FormManager()
{
    // No form may outlive the application object.
    qAddPostRoutine([] { instance().closeAll(); });
}

FormManager& FormManager::instance()
{
    static FormManager manager;
    return manager;
}

bool FormManager::runModal(tmqform& form, FormArguments arguments)
{
    assertNoTransaction();
    form.windowing.modal = true;
    if (form.start(std::move(arguments)))
        wait(form);
    return form.isAccepted();
}

tmqform* FormManager::show(std::unique_ptr<tmqform> form, FormArguments arguments)
{
    if (!form->start(std::move(arguments)))
        return nullptr;
    if (form->windowing.modal) {
        wait(*form);
        return nullptr;
    }
    tmqform* shown = m_owned.emplace_back(std::move(form)).get();
    present(*shown, nullptr);
    return shown;
}

bool FormManager::showWithoutWaiting(tmqform& form, FormArguments arguments)
{
    if (form.start(std::move(arguments)))
        present(form, nullptr);
    return form.isOpen();
}

void FormManager::wait(tmqform& form)
{
    QEventLoop loop;
    present(form, &loop);
    if (form.isOpen() && modalStandIn)
        modalStandIn(form);
    else if (form.isOpen())
        loop.exec(QEventLoop::DialogExec);
    form.nvexit(); // The loop also ends when the program does.
}

void FormManager::present(tmqform& form, QEventLoop* loop)
{
    FocusController::install();
    m_shown.push_back({&form, loop, form.windowing.closetoexit, 0});
    appl.openscreens += form.windowing.closetoexit;

    // Behind a modal form, one in the main window could not be reached.
    const bool asDialog = loop || QApplication::activeModalWidget();
    const bool ownTitleBar = !form.windowing.controlbox && (asDialog || (!goesToDock(form) && !m_host));
    if (ownTitleBar) {
        const int height = form.window()->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        static_cast<FormWindow*>(form.window())->addTitleBar(form.windowing.halfheightcaption ? height / 2 : height);
    }
    QWidget& window = *form.window();
    LayoutBuilder::remeasure(window);
    const QWidget* overWhole = fullScreenOwner();
    const QWidget* desk = overWhole ? overWhole : m_host.data();
    const bool onDesk = desk && desk->isVisible() && !goesToDock(form);
    const QSize room = onDesk ? desk->size().shrunkBy(assumedFrame(window)) : window.screen()->availableSize();
    // One that opens minimised on the desk shows only its title bar there, and may lie so all day: it is measured
    // when it is first brought back, in the room that the desk has then.
    const bool minimised = form.windowing.minimised && !asDialog;
    const bool measuredLater =
        minimised && onDesk && desk == m_host && !form.windowing.touch && !form.windowing.followsContents;
    if (!measuredLater)
        bringIntoSight(form);
    const QSize size = measuredLater ? window.size() : sizeToOpen(form, room, onDesk);
    window.resize(size);
    const Qt::WindowFlags unclosable =
        form.windowing.closable || goesToDock(form)
            ? Qt::WindowFlags()
            : Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
    HostedWindow* hosted = nullptr;
    QWidget* docked = nullptr;
    if (asDialog)
        placeAsDialog(form.window(), form.windowing.touch);
    else if (goesToDock(form))
        // The dock arranges them, and they name themselves.
        docked = m_dockHost->take(*form.window(), size);
    else if (m_host)
        hosted = placeInHost(*m_host, form.window(), size, unclosable, !measuredLater);
    // Window managers keep their buttons on a title bar whatever a window asks, so such a window draws its own.
    if (QWidget* outer = form.outerWindow(); ownTitleBar)
        outer->setWindowFlags(outer->windowType() | Qt::FramelessWindowHint);
    else if (!hosted && unclosable)
        outer->setWindowFlags(outer->windowType() | unclosable);
    // In the dock it shows where it is to stay; the desk finds it a place among the others first.
    const auto placing = m_places.extract(&form);
    const std::optional<QPoint> place = placing ? std::optional(placing.mapped()()) : std::nullopt;
    if (place && docked)
        docked->move(*place);

    // One that shows only its title bar chooses where it starts once it is brought back, with what it holds then.
    form.m_startsInSight =
        !form.m_active && form.status() != FormStatus::Browse && measuredLater && form.onlyItsTitleBarShown();
    if (!form.m_active && form.status() != FormStatus::Browse && !form.m_startsInSight)
        form.attempt([&] { form.focusFirst(); });
    // A window of the desk that shows gives the focus to its first control, but the form has chosen where it starts.
    Control* const starting = form.m_active;
    // A window shown first and minimised then would show and hide each of its controls again, and ask the window
    // system where the pointer is for each; one that opens minimised shows only its title bar. On the desk its
    // contents show once it is brought back.
    if (minimised && (hosted || docked))
        form.window()->hide();
    if (!minimised)
        form.outerWindow()->show();
    if (starting && form.m_active != starting && starting->canTakeFocus())
        form.attempt([&] { starting->setFocus(); });
    // Where it comes back to; minimised, it lies along the foot of the desk.
    if (hosted && hosted->mdiArea() == m_host) {
        findPlace(hosted, m_host->size(), forms());
        if (place)
            hosted->move(*place);
    }
    if (minimised)
        form.outerWindow()->showMinimized();
    if (form.windowing.followsContents) {
        form.window()->installEventFilter(new ContentsWatch(form));
        followContents(form);
    }
    activate(form, !minimised);
    if (place && !hosted && !docked)
        form.outerWindow()->move(*place);
    if (hosted)
        hosted->showTitle();
    form.attempt([&] { form.presented(); });
}

void FormManager::bringIntoSight(tmqform& form)
{
    if (!form.onlyItsTitleBarShown())
        return;
    // What waited for it is made, and shows what it would have shown had it been made as the window opened.
    form.m_broughtIntoSight = true;
    form.attempt([&] { form.refreshform(); });
    // What it asked while it held less is asked anew.
    LayoutBuilder::remeasure(*form.window());
    if (std::exchange(form.m_startsInSight, false))
        form.attempt([&] { form.focusFirst(); });
}

static bool isOutOfSight(const tmqform& form)
{
    return form.outerWindow()->isMinimized() || form.outerWindow()->isHidden();
}

void FormManager::activate(tmqform& form)
{
    activate(form, true);
}

void FormManager::activate(tmqform& form, bool bringBack)
{
    if (entryOf(form) == m_shown.end())
        return;
    QWidget* outer = form.outerWindow();
    QWidget* focus = form.m_active ? form.m_active->focusWidget() : form.window();
    focus->setFocus();
    if (bringBack && isOutOfSight(form))
        outer->showNormal();
    outer->raise();
    activateProgram(*outer);
    if (auto* hosted = qobject_cast<QMdiSubWindow*>(outer); hosted && hosted->mdiArea()) {
        hosted->mdiArea()->setActiveSubWindow(hosted);
        focus->setFocus();
    }
    setActive(form);
}

void FormManager::activateProgram(QWidget& window)
{
    // Each request waits for the window system. The forms that open together, such as those of the start, ask for
    // the main window once; once the focus has moved, in or out of the program, the next form asks again.
    const QWindow* const top = window.window()->windowHandle();
    if (top && (top == m_askedActive || top->isActive()))
        return;
    window.activateWindow();
    m_askedActive = window.window()->windowHandle();
    if (m_askedActive)
        QObject::connect(
            qApp, &QGuiApplication::focusWindowChanged, m_askedActive, [this] { m_askedActive.clear(); },
            Qt::SingleShotConnection);
}

void FormManager::setActive(tmqform& form)
{
    const auto entry = entryOf(form);
    if (m_active == &form || entry == m_shown.end())
        return;
    const bool returns = std::exchange(entry->lastActive, ++m_activations) != 0;
    m_active = &form;
    form.attempt([&] { form.activated(); });
    // What it shows may have been changed in the form that was in front. A busy form refreshes when it is done.
    if (returns && form.m_busy == 0)
        form.perform({});
    notify();
}

void FormManager::windowStateChanged()
{
    notify();
}

void FormManager::refreshed(const tmqform& form)
{
    if (m_active == &form)
        notify();
}

void FormManager::grewInside(const tmqform& form)
{
    if (form.windowing.followsContents)
        return followContents(form);
    // A window follows what its contents need, a subwindow of the main window does not: its fields would overlap.
    auto* hosted = qobject_cast<QMdiSubWindow*>(form.outerWindow());
    if (!hosted || hosted->mdiArea() != m_host || hosted->isMaximized() || hosted->isMinimized())
        return;
    // One that opens minimised is measured as it is first brought back, and not laid out before: it is not yet
    // minimised while it opens.
    if (const auto* own = dynamic_cast<const HostedWindow*>(hosted); own && !own->measured)
        return;
    // What the form's window needs is known, and told to the window around it, once it is laid out again: at once.
    QWidget& window = *form.window();
    if (window.layout())
        window.layout()->activate();
    if (window.size().expandedTo(window.minimumSizeHint()) == window.size())
        return;
    window.updateGeometry();
    const QSize room = m_host->size();
    const QSize needed = hosted->size().expandedTo(hosted->minimumSizeHint().boundedTo(room));
    if (needed == hosted->size())
        return;
    hosted->resize(needed);
    hosted->move(std::max(0, std::min(hosted->x(), room.width() - needed.width())),
                 std::max(0, std::min(hosted->y(), room.height() - needed.height())));
}

void FormManager::deskResized(const QObject& desk)
{
    if (&desk != m_host)
        return;
    // One that lies minimised grows when it is brought back.
    for (const Shown& shown : m_shown) {
        auto* hosted = qobject_cast<QMdiSubWindow*>(shown.form->outerWindow());
        if (!hosted || hosted->mdiArea() != m_host || hosted->isMaximized() || hosted->isMinimized())
            continue;
        if (shown.form->windowing.followsContents)
            followContents(*shown.form);
        else
            growOnDesk(*hosted);
    }
}

void FormManager::closed(tmqform& form)
{
    if (entryOf(form) == m_shown.end())
        return;
    // One that was never brought back has no size of its user's.
    const auto* hosted = dynamic_cast<const HostedWindow*>(form.outerWindow());
    if (remembersSize(form) && (!hosted || hosted->measured))
        form.attempt([&] { storeSize(form); });
    const bool wasActive = m_active == &form;
    forget(form);
    form.outerWindow()->hide();
    if (wasActive)
        activateLatest();
    releaseClosedSoon();
}

void FormManager::forget(tmqform& form)
{
    m_keptInDock.erase(&form);
    m_places.erase(&form);
    if (m_active == &form)
        m_active = nullptr;
    const auto entry = entryOf(form);
    if (entry == m_shown.end())
        return;
    appl.openscreens -= entry->countsAsScreen;
    if (entry->loop)
        entry->loop->quit();
    m_shown.erase(entry);
}

void FormManager::activateLatest()
{
    // A window that was minimised or hidden stays so.
    std::vector<Shown> visible = m_shown;
    std::erase_if(visible, [](const Shown& shown) { return isOutOfSight(*shown.form); });
    if (visible.empty())
        notify();
    else
        activate(*std::ranges::max(visible, {}, &Shown::lastActive).form);
}

void FormManager::closeAll()
{
    m_active = nullptr;
    while (!m_shown.empty())
        m_shown.back().form->nvexit();
    notify();
    releaseClosed();
}

void FormManager::releaseClosedSoon()
{
    QTimer::singleShot(0, qApp, [this] { releaseClosed(); });
}

void FormManager::releaseClosed()
{
    // A form that closed in the middle of one of its own actions is still needed by that action.
    std::erase_if(m_owned, [](const auto& form) { return !form->isOpen() && form->m_busy == 0; });
}

std::vector<tmqform*> FormManager::forms() const
{
    std::vector<tmqform*> open;
    for (const Shown& shown : m_shown)
        open.push_back(shown.form);
    return open;
}

void FormManager::setHost(QMdiArea* host)
{
    m_host = host;
    followActivation(host);
    if (host && (!m_deskWatch || m_deskWatch->parent() != host)) {
        m_deskWatch = new DeskWatch(host);
        host->installEventFilter(m_deskWatch);
    }
}

void FormManager::setDockHost(DockHost* host)
{
    m_dockHost = host;
    if (!host)
        return;
    // The focus that goes into one of its windows makes that window's form the active one by itself. One that Ctrl+Tab
    // comes to stays minimised, as on the desk.
    host->onChosen([this](QWidget& window) {
        if (FormWindow* holder = FormWindow::holding(&window); holder && entryOf(holder->form()) != m_shown.end())
            activate(holder->form(), false);
    });
    // What the main toolbar offers depends on whether the active form is in sight.
    host->onStateChanged([this] { windowStateChanged(); });
}

void FormManager::followActivation(QMdiArea* host)
{
    if (!host)
        return;
    HostEvents::watchFor(*host);
    QObject::connect(host, &QMdiArea::subWindowActivated, host, [this](QMdiSubWindow* outer) {
        if (const FormWindow* window = outer ? FormWindow::holding(outer->widget()) : nullptr)
            setActive(window->form());
    });
}

void FormManager::watch(QObject* owner, Action notify)
{
    m_watchers.emplace_back(owner, std::move(notify));
}

void FormManager::notify()
{
    std::erase_if(m_watchers, [](const auto& watcher) { return watcher.first.isNull(); });
    for (const auto& [owner, action] : std::vector(m_watchers)) {
        if (owner)
            action();
    }
}

void placeOverWorkspace(QWidget& window, const QWidget* owner, bool mayCoverDock)
{
    const QMdiArea* host = FormManager::instance().host();
    const QScreen* screen = owner ? owner->screen() : window.screen();
    // Before it is shown the window has no frame yet: the window manager puts its title bar and border around it.
    const QMargins frame = assumedFrame(window);
    // A touch form that the desk is too small for has the screen.
    const auto fitsHost = [&] {
        const QSize room = host->size().shrunkBy(frame);
        return window.width() <= room.width() && window.height() <= room.height();
    };
    const bool onHostScreen = host && host->isVisible() && host->window()->screen() == screen && !fullScreenOwner();
    const bool overHost = onHostScreen && (!mayCoverDock || fitsHost());
    // What covers the dock covers the main window, which the program maximises on its screen.
    const QRect area = overHost       ? QRect(host->mapToGlobal(QPoint()), host->size())
                       : onHostScreen ? host->window()->frameGeometry()
                                      : screen->availableGeometry();
    window.resize(window.size().boundedTo(area.size().shrunkBy(frame)).expandedTo(window.minimumSizeHint()));
    QRect place({}, window.size().grownBy(frame));
    place.moveCenter(owner && (!overHost || owner != host->window()) ? owner->frameGeometry().center() : area.center());
    // One larger than the room keeps its title bar and its left edge in sight.
    window.move(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())),
                std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
}

std::vector<FormManager::Shown>::iterator FormManager::entryOf(const tmqform& form)
{
    return std::ranges::find(m_shown, &form, &Shown::form);
}

} // namespace quendral

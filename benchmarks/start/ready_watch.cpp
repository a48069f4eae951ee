// The ready probe's watch, which its preloaded part (probe_hook.cpp) installs as the program makes its application. It
// ends the program at the moment it takes work: its main window has been painted and is the active window, the
// stations' dock (where the program has one) is shown with its windows, and the event loop is quiet. Quiet means that
// the loop went to wait and nothing woke it for `quiet`: no posted event (a paint or layout still to do), no timer due,
// no event of the window system or of a socket. Before it exits, it writes the moment that wait began, on the steady
// clock, in nanoseconds, to the file that READY_PROBE_FILE names: the wait itself is not the start's. A loop of GLib's
// says that it woke only once it has handled all that woke it, which on a window system can take longer than `quiet`:
// so every event that the program handles also ends the wait. Where READY_PROBE_STATIONS is 1, the program must have
// the dock: without it, it has opened no lanes.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto quiet = 10ms;

/// Since when the loop has waited, while it is ready for work; 0 while it runs or is not yet ready.
std::atomic<Clock::rep> waitingSince{0};

bool painted = false;

bool stationsOpen(const QMainWindow& window)
{
    const auto* dock = window.findChild<QDockWidget*>("stations");
    if (dock == nullptr)
        return qgetenv("READY_PROBE_STATIONS") != "1";
    if (!dock->isVisible())
        return false;
    if (const auto* area = qobject_cast<QMdiArea*>(dock->widget())) {
        const QList<QMdiSubWindow*> windows = area->subWindowList();
        return !windows.isEmpty() && std::ranges::all_of(windows, [](const QWidget* w) { return w->isVisible(); });
    }
    // A dock that places its windows itself holds each in a widget that is a window of its own for the keyboard, on
    // the widget that it scrolls.
    const auto* area = qobject_cast<QScrollArea*>(dock->widget());
    if (area == nullptr || area->widget() == nullptr)
        return false;
    QList<const QWidget*> windows;
    for (const QObject* child : area->widget()->children()) {
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->windowType() == Qt::SubWindow)
            windows.append(static_cast<const QWidget*>(child));
    }
    return !windows.isEmpty() && std::ranges::all_of(windows, [](const QWidget* w) { return w->isVisible(); });
}

bool readyForWork()
{
    if (!painted)
        return false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* window = qobject_cast<QMainWindow*>(widget);
        if (window != nullptr && window->isVisible() && window->isActiveWindow() && stationsOpen(*window))
            return true;
    }
    return false;
}

class PaintWatch final : public QObject {
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        waitingSince = 0;
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched))
            painted = true;
        return false;
    }
};

/// Sleeps until the loop waits while ready, and then for `quiet`; a wait that nothing ended meanwhile ends the
/// program. It does not poll, so that it takes no time of the program's before that.
[[noreturn]] void watch()
{
    for (;;) {
        waitingSince.wait(0);
        const Clock::rep since = waitingSince.load();
        if (since == 0)
            continue;
        std::this_thread::sleep_until(Clock::time_point(Clock::duration(since)) + quiet);
        if (waitingSince.load() == since) {
            QFile file(qEnvironmentVariable("READY_PROBE_FILE"));
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray::number(qint64(std::chrono::nanoseconds(Clock::duration(since)).count())));
            file.close();
            std::_Exit(READY_EXIT_CODE);
        }
    }
}

} // namespace

extern "C" Q_DECL_EXPORT void installWatch()
{
    qApp->installEventFilter(new PaintWatch(qApp));
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] {
        waitingSince = readyForWork() ? Clock::now().time_since_epoch().count() : 0;
        if (waitingSince != 0)
            waitingSince.notify_one();
    });
    QObject::connect(loop, &QAbstractEventDispatcher::awake, [] { waitingSince = 0; });
    std::thread(watch).detach();
}

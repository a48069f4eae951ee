/*
 * Gives start dialogs a banner, a width that fits their title and a time-out of one minute without
 * a key. The time-out begins once the dialog is presented. Keys start it anew, whether they reach
 * the dialog or a pop-up list that it opened, which an event filter on the whole application
 * watches. Unloading ends both.
 */
#include "app/startup/start_dialog.h"

#include "platform/base/paths.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>

namespace quendral {
namespace {

constexpr auto patience = 60s;

QWidget* banner(const QString& subtitle)
{
    auto* picture = new QLabel;
    picture->setPixmap(QIcon(shippedData("icons/quendral.svg")).pixmap(64));
    auto* name = new QLabel("Quendral");
    setBold(name, 20);
    auto* below = new QLabel(subtitle);
    below->setTextFormat(Qt::PlainText);
    setTextColour(below, colourOf(Tone::Muted));

    auto* whole = new QWidget;
    auto* grid = new QGridLayout(whole);
    grid->setContentsMargins(0, 0, 0, spacing::margin);
    grid->setHorizontalSpacing(spacing::betweenColumns);
    grid->setVerticalSpacing(0);
    grid->addWidget(picture, 0, 0, 2, 1);
    grid->addWidget(name, 0, 1, Qt::AlignBottom);
    grid->addWidget(below, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    return whole;
}

/// As wide as the title bar needs for the title and the program's name after it, which the window manager shows in its
/// bold font, beside its icon and its three buttons.
int widthForTitle(const QString& title)
{
    const QString name = QGuiApplication::applicationDisplayName();
    const QString shown = name.isEmpty() || name == title ? title : title + " \u2014 " + name;
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With a title bar 30 high and a text 300 wide this gives 450; Init() raises anything below
    // 400 to 400.
    return QFontMetrics(bold).horizontalAdvance(shown) + 5 * bar;
}

/// Calls back for each key pressed in a pop-up window that one of a window's widgets has opened.
class PopupKeys final : public QObject {
public:
    PopupKeys(QWidget* window, std::function<void()> pressed) : m_window(window), m_pressed(std::move(pressed))
    {
        // A pop-up is a window of its own, so its keys are caught at the application. QObject's
        // destructor removes the filter again.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application also sees objects that are no widgets, hence the check
        // before the cast.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            opensFromWindow(static_cast<QWidget*>(watched)))
            m_pressed();
        return false;
    }

private:
    bool opensFromWindow(const QWidget* widget) const
    {
        const QWidget* popup = widget->window();
        if (!m_window || !popup->windowFlags().testFlag(Qt::Popup))
            return false;
        // The pop-up may belong to a widget deep in the dialog or to another pop-up, so the window
        // of each opener in turn is compared.
        for (const QWidget* opener = popup->parentWidget(); opener; opener = opener->parentWidget()) {
            if (opener->window() == m_window)
                return true;
        }
        return false;
    }

    QPointer<QWidget> m_window;
    std::function<void()> m_pressed;
};

} // namespace

Layout StartDialog::frame(Layout content)
{
    return Column{custom(banner(subtitle())).filling().named("banner"), content};
}

bool StartDialog::Init()
{
    if (!SmallDialog::Init())
        return false;
    windowing.preferredSize = {std::max(400, widthForTitle(title())), 0};
    return true;
}

void StartDialog::presented()
{
    m_timeOut.startOnce(patience);
    m_listKeys = std::make_unique<PopupKeys>(window()->window(), [this] {
        // A key in the list prolongs a running time-out, but does not revive one that was stopped.
        if (m_timeOut.isActive())
            m_timeOut.startOnce(patience);
    });
}

void StartDialog::unload()
{
    stopTimeOut();
    m_listKeys.reset();
}

// Starts the time-out even if it was stopped, so an override that wants it to stay stopped keeps
// the key to itself.
bool StartDialog::keyPressed(const QKeyEvent& key)
{
    m_timeOut.startOnce(patience);
    return SmallDialog::keyPressed(key);
}

void StartDialog::withoutTimeOut(const Action& action)
{
    stopTimeOut();
    // The guard starts a full new minute also when the action throws.
    const auto resume = qScopeGuard([this] { m_timeOut.startOnce(patience); });
    action();
}

} // namespace quendral

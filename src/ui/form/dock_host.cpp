#include "ui/form/dock_host.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>

namespace quendral {

/// A window's place in the dock. For the keyboard it is a window of its own, as a window of the desk is: Qt gives the
/// access keys inside it to it alone while it holds the focus, and lets Tab go round within it. It has no frame, and
/// keeps the title of its window, where assistive tools read it. Minimised, it keeps no room in the dock; its contents
/// show again, where they were, once it is brought back.
class DockPlace final : public QWidget {
public:
    DockPlace(DockHost& host, QWidget& window)
        : QWidget(host.widget(), Qt::SubWindow | Qt::FramelessWindowHint), m_host(host), m_window(&window)
    {
        setFocusPolicy(Qt::NoFocus);
        setWindowTitle(window.windowTitle());
        window.setParent(this);
        window.installEventFilter(this);
        installEventFilter(&host);
    }

    DockHost& host() const { return m_host; }

    QSize sizeHint() const override { return m_window ? m_window->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override
    {
        return isMinimized() || !m_window ? QSize(0, 0) : m_window->minimumSizeHint();
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange && m_window)
            setWindowTitle(m_window->windowTitle());
        return false;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        if (!isMinimized() && m_window)
            m_window->setGeometry(rect());
        QWidget::resizeEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A press that none of its controls took, as on a label.
        if (m_window)
            m_host.chosen(*m_window);
        event->accept();
    }

    // The keys that none of its controls took.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Control)
            m_host.ctrlPressed();
        const bool backwards = event->key() == Qt::Key_Backtab;
        if (event->modifiers().testFlag(Qt::ControlModifier) && (event->key() == Qt::Key_Tab || backwards))
            return m_host.highlightNext(*this, backwards ? -1 : 1);
        QWidget::keyPressEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && m_window) {
            const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
            if (isMinimized() && !before.testFlag(Qt::WindowMinimized)) {
                m_normal = geometry();
                m_window->hide();
                setGeometry(m_normal.x(), m_normal.y(), 0, 0);
            } else if (!isMinimized() && before.testFlag(Qt::WindowMinimized)) {
                if (m_normal.isValid())
                    setGeometry(m_normal);
                m_window->setGeometry(rect());
                m_window->show();
            }
            m_host.stateChanged();
        }
        QWidget::changeEvent(event);
    }

private:
    DockHost& m_host;
    /// Until it is taken out of the dock.
    QPointer<QWidget> m_window;
    QRect m_normal;
};

/// What assistive tools find of a window's place: a window named by its title, as a window of the desk is.
class DockPlaceAccessible final : public QAccessibleWidget {
public:
    explicit DockPlaceAccessible(QWidget* place) : QAccessibleWidget(place, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(kind);
    }

    static QAccessibleInterface* of(const QString& /*className*/, QObject* object)
    {
        auto* place = object && object->isWidgetType() ? dynamic_cast<DockPlace*>(object) : nullptr;
        return place ? new DockPlaceAccessible(place) : nullptr;
    }
};

DockHost::DockHost(QWidget* parent) : QScrollArea(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(&DockPlaceAccessible::of);
        return true;
    }();
    Q_UNUSED(accessible);
    // The focus goes to its windows alone.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Window);
    // It follows the windows that it holds, and not the other way round.
    setWidgetResizable(false);
    auto* stack = new QWidget;
    stack->setObjectName("dockStack");
    setWidget(stack);
    // Its room shows the dock's colour already.
    stack->setAutoFillBackground(false);
    stack->installEventFilter(this);
    // The windows in the order that they last held the focus, for Ctrl+Tab.
    m_followingFocus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*before*/, QWidget* now) {
        for (QWidget* place = now; place; place = place->parentWidget()) {
            if (place->parentWidget() != widget())
                continue;
            std::erase_if(m_lastFocused, [place](const QPointer<QWidget>& seen) { return !seen || seen == place; });
            m_lastFocused.insert(m_lastFocused.begin(), place);
            return;
        }
    });
}

DockHost::~DockHost()
{
    // Its windows go after it, and the focus may leave them as they go.
    disconnect(m_followingFocus);
    qApp->removeEventFilter(this);
}

QWidget* DockHost::take(QWidget& window, QSize size)
{
    // Moving the window takes the focus from the control that the form gave it.
    QWidget* const focus = window.focusWidget();
    auto* place = new DockPlace(*this, window);
    std::erase_if(m_came, [](const QPointer<QWidget>& came) { return came.isNull(); });
    m_came.emplace_back(place);
    place->resize(size);
    window.setGeometry(0, 0, size.width(), size.height());
    if (focus)
        focus->setFocus();
    return place;
}

QList<QWidget*> DockHost::windows() const
{
    QList<QWidget*> places;
    for (QObject* child : widget()->children()) {
        if (auto* place = dynamic_cast<DockPlace*>(child); place)
            places.append(place);
    }
    return places;
}

DockHost* DockHost::holding(const QWidget& place)
{
    if (!dynamic_cast<const DockPlace*>(&place))
        return nullptr;
    return &static_cast<const DockPlace&>(place).host();
}

bool DockHost::eventFilter(QObject* watched, QEvent* event)
{
    // While Ctrl+Tab frames a window, the window that holds the focus may keep the keys from its parents.
    if (m_highlighted && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (event->type() == QEvent::KeyRelease && key == Qt::Key_Control)
            activateHighlighted();
        else if (event->type() == QEvent::KeyPress && key == Qt::Key_Escape)
            highlightNone();
        return false;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->parent() == widget())
            fitToWindows();
        break;
    case QEvent::ChildRemoved:
        if (watched == widget())
            fitToWindows();
        break;
    default: break;
    }
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::Resize)
        stepAsTheDesk();
    return handled;
}

bool DockHost::event(QEvent* event)
{
    const bool handled = QScrollArea::event(event);
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange)
        stepAsTheDesk();
    return handled;
}

void DockHost::resizeEvent(QResizeEvent* event)
{
    // Also as its room changes with its scroll bars.
    fitToWindows();
    QScrollArea::resizeEvent(event);
    stepAsTheDesk();
}

QRect DockHost::covered() const
{
    QRect covered;
    for (const QWidget* place : windows()) {
        if (!place->isHidden() && !place->isMinimized())
            covered |= place->geometry();
    }
    return covered;
}

void DockHost::stepAsTheDesk()
{
    // A page is what its windows cover, and a step a twentieth of that, as on the desk.
    const QRect windows = covered();
    horizontalScrollBar()->setPageStep(windows.width());
    horizontalScrollBar()->setSingleStep(windows.width() / 20);
    verticalScrollBar()->setPageStep(windows.height());
    verticalScrollBar()->setSingleStep(windows.height() / 20);
}

void DockHost::fitToWindows()
{
    const QRect windows = covered();
    const QSize room = viewport()->size().expandedTo(QSize(windows.right() + 1, windows.bottom() + 1));
    if (widget()->size() != room)
        widget()->resize(room);
}

void DockHost::chosen(QWidget& window)
{
    if (m_chosen)
        m_chosen(window);
}

void DockHost::ctrlPressed()
{
    m_sinceCtrl.start();
}

bool DockHost::ctrlJustPressed() const
{
    return m_sinceCtrl.isValid() && m_sinceCtrl.elapsed() < QApplication::keyboardInputInterval();
}

void DockHost::highlightNext(QWidget& from, int step)
{
    // Through the windows in the order that they came, from the one that holds the focus; a minimised one too, as on
    // the desk.
    std::vector<QWidget*> order;
    for (const QPointer<QWidget>& place : m_came) {
        if (place && !place->isHidden())
            order.push_back(place);
    }
    if (order.size() < 2)
        return;
    const auto at = std::ranges::find(order, m_highlighted ? m_highlighted.data() : &from);
    const int count = int(order.size());
    const int current = at == order.end() ? 0 : int(at - order.begin());
    m_highlighted = order[(current + step % count + count) % count];
    m_from = &from;
    qApp->installEventFilter(this);
    // Framed once Ctrl has been held for a while: a quick Ctrl+Tab goes back to the window before.
    if (ctrlJustPressed())
        QTimer::singleShot(QApplication::keyboardInputInterval() - int(m_sinceCtrl.elapsed()), this,
                           [this] { frameHighlighted(); });
    else
        frameHighlighted();
}

void DockHost::frameHighlighted()
{
    if (!m_highlighted)
        return;
    if (!m_band)
        m_band = new QRubberBand(QRubberBand::Rectangle, widget());
    m_band->setGeometry(m_highlighted->geometry());
    m_band->raise();
    m_band->show();
}

void DockHost::highlightNone()
{
    m_highlighted.clear();
    m_from.clear();
    qApp->removeEventFilter(this);
    if (m_band)
        m_band->hide();
}

void DockHost::activateHighlighted()
{
    QWidget* place = m_highlighted;
    // Let go at once, Ctrl+Tab goes back to the window that held the focus before this one.
    if (place && ctrlJustPressed()) {
        const auto before = std::ranges::find_if(m_lastFocused, [this](const QPointer<QWidget>& seen) {
            return seen && seen != m_from && !seen->isHidden();
        });
        place = before == m_lastFocused.end() ? nullptr : before->data();
    }
    highlightNone();
    if (!place)
        return;
    const auto windows = place->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (!windows.isEmpty())
        chosen(*windows.front());
}

void DockHost::stateChanged()
{
    if (m_stateChanged)
        m_stateChanged();
}

} // namespace quendral

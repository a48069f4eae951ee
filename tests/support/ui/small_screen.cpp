#include "support/ui/small_screen.h"

#include "lib/appl/appl.h"
#include "support/ui/form_driver.h"
#include "support/ui/list_check.h"
#include "ui/data/tmqnavbar.h"
#include "ui/form/dock.h"
#include "ui/form/form_manager.h"
#include "ui/form/tmqform.h"
#include "ui/layout/containers.h"
#include "ui/layout/scrolling_content.h"
#include "ui/style/style.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>

namespace quendral {
namespace {

const SmallScreen* up = nullptr;

QString describe(const QRect& place)
{
    return QString("%1x%2 at %3,%4").arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y());
}

QRect onScreen(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

bool scrollsWithTheContent(const QWidget& widget)
{
    for (const QWidget* inside = widget.parentWidget(); inside; inside = inside->parentWidget()) {
        if (dynamic_cast<const ScrollingContent*>(inside))
            return true;
    }
    return false;
}

bool insideAGrid(const QWidget& widget)
{
    for (const QWidget* inside = widget.parentWidget(); inside; inside = inside->parentWidget()) {
        if (dynamic_cast<const QAbstractItemView*>(inside))
            return true;
    }
    return false;
}

/// Inside a box that scrolls by itself, other than the window's contents, which shows what it cuts off otherwise.
bool insideAnotherScroller(const QWidget& widget)
{
    for (const QWidget* inside = widget.parentWidget(); inside; inside = inside->parentWidget()) {
        if (dynamic_cast<const QAbstractScrollArea*>(inside) && !dynamic_cast<const ScrollingContent*>(inside))
            return true;
    }
    return false;
}

/// The name of the control that it is, or is part of.
QString nameOf(const QWidget& widget)
{
    for (const QWidget* named = &widget; named; named = named->parentWidget()) {
        if (!named->objectName().isEmpty())
            return named->objectName();
    }
    return {};
}

/// The room that a text needs in a heading or a cell: its own, and the margins beside it, which in a cell are the
/// grid's indent and the style's margin on either side.
int roomFor(const QFontMetrics& metrics, const QString& text, int margin)
{
    return metrics.horizontalAdvance(text) + 2 * margin;
}

/// The innermost part that needs the width of the contents, where parts side by side make it so wide: what to
/// narrow or fold.
QString widestPart(const QWidget& contents)
{
    const QWidget* widest = &contents;
    // A grid or another box that scrolls by itself is a part as a whole.
    while (!dynamic_cast<const QAbstractScrollArea*>(widest) || widest == &contents) {
        const QWidget* next = nullptr;
        for (const QWidget* child : widest->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // A page behind others counts, and what it holds: its frame is as wide as the widest of them.
            const bool counts = !child->isHidden() || dynamic_cast<const QStackedWidget*>(widest);
            if (!child->isWindow() && counts &&
                (!next || child->minimumSizeHint().width() > next->minimumSizeHint().width()))
                next = child;
        }
        if (!next || next->minimumSizeHint().width() < widest->minimumSizeHint().width() - 40)
            break;
        widest = next;
    }
    QStringList parts;
    for (const QWidget* child : widest->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->isHidden() && child->minimumSizeHint().width() > 0)
            parts << QString("%1 %2").arg(nameOf(*child)).arg(child->minimumSizeHint().width());
    }
    return QString("%1%2 needs %3 for %4")
        .arg(dynamic_cast<const QTableView*>(widest) ? "the grid " : "", nameOf(*widest))
        .arg(widest->minimumSizeHint().width())
        .arg(parts.join(", "));
}

/// How much of its width shows. A widget that the contents scrolled out of sight above or below counts whole: only
/// the sideways scrolling matters.
int seenWidth(const QWidget& widget)
{
    if (const QRect seen = widget.visibleRegion().boundingRect(); !seen.isEmpty())
        return seen.width();
    int left = 0;
    int right = widget.width();
    for (const QWidget* inner = &widget; !inner->isWindow() && inner->parentWidget(); inner = inner->parentWidget()) {
        left = std::max(left + inner->x(), 0);
        right = std::min(right + inner->x(), inner->parentWidget()->width());
    }
    return std::max(right - left, 0);
}

/// The least room beside the caption of a button.
constexpr int buttonMargin = 4;

/// A caption that its own widget is too narrow for: a label, check box or option that does not wrap, or a button.
bool cutsItsCaption(const QWidget& widget)
{
    if (const auto* label = dynamic_cast<const QLabel*>(&widget))
        return !label->wordWrap() && !label->text().isEmpty() && label->textFormat() != Qt::RichText &&
               label->sizeHint().width() > label->width();
    if (dynamic_cast<const QCheckBox*>(&widget) || dynamic_cast<const QRadioButton*>(&widget))
        return widget.sizeHint().width() > widget.width();
    if (const auto* button = dynamic_cast<const QAbstractButton*>(&widget))
        return roomFor(button->fontMetrics(), QString(button->text()).remove('&'), buttonMargin) > button->width();
    return false;
}

/// Brings the page to the front, and the pages that hold it before it.
void bringToFront(tmqframepage& page)
{
    for (Control* outer = page.container(); outer; outer = outer->container()) {
        if (auto* holder = dynamic_cast<tmqframepage*>(outer)) {
            bringToFront(*holder);
            break;
        }
    }
    page.show();
}

} // namespace

SmallScreen::SmallScreen(QSize size)
    : m_desk(new QMdiArea),
      m_dock(new DockHost),
      m_previousDesk(FormManager::instance().host()),
      m_previousDock(FormManager::instance().dockHost()),
      m_previous(std::exchange(up, this))
{
    // As the program builds its window: the desk is framed by nothing and scrolls where a window leaves it.
    m_desk->setFrameShape(QFrame::NoFrame);
    m_desk->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_desk->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_desk->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    m_window.setCentralWidget(m_desk);
    m_window.menuBar()->addMenu("Wegen");
    // The main toolbar, which drives the active form: a data form under it shows its Acties bar instead of a toolbar.
    auto* navigation = new tmqnavbar;
    navigation->setMovable(false);
    m_window.addToolBar(navigation);
    // The quick buttons beside it, and the lanes' message on two lines.
    auto* quick = new QToolBar;
    quick->setMovable(false);
    quick->setIconSize(navigation->iconSize());
    auto* message = new QLabel;
    setBold(message);
    auto* room = new QWidget;
    room->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    room->setFixedHeight(2 * message->fontMetrics().lineSpacing());
    delete message;
    quick->addWidget(room);
    m_window.addToolBar(quick);
    m_window.statusBar()->setSizeGripEnabled(false);
    // Its date and dossier, and the user beside his picture.
    m_window.statusBar()->addWidget(new QLabel("Datum"));
    auto* picture = new QLabel;
    picture->setFixedSize(16, 16);
    QWidget* item = sideBySide({picture, new QLabel("DEMO")}, spacing::betweenLines);
    item->setContentsMargins(0, 0, spacing::margin, 0);
    m_window.statusBar()->addPermanentWidget(item);

    auto* stations = new QDockWidget("Weegbruggen");
    stations->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_dock->setFrameShape(QFrame::NoFrame);
    m_dock->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_dock->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_dock->setMinimumWidth(demoDock);
    stations->setWidget(m_dock);
    m_window.addDockWidget(Qt::LeftDockWidgetArea, stations);

    m_window.setGeometry({QPoint(0, titleBar), size - QSize(0, titleBar)});
    m_window.show();
    m_window.resizeDocks({stations}, {demoDock}, Qt::Horizontal);
    QCoreApplication::processEvents();
    setFormHost(m_desk);
    setDockHost(m_dock);
}

SmallScreen::~SmallScreen()
{
    closeAllForms();
    // A form that the test still holds keeps its widget; the window around it goes with the desk.
    for (QMdiSubWindow* outer : m_desk->subWindowList())
        outer->setWidget(nullptr);
    for (const QWidget* place : m_dock->windows()) {
        for (QWidget* window : place->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            window->setParent(nullptr);
    }
    setFormHost(m_previousDesk);
    setDockHost(m_previousDock);
    up = m_previous;
}

const SmallScreen* SmallScreen::current()
{
    return up;
}

const QMainWindow& SmallScreen::window() const
{
    return m_window;
}

QSize SmallScreen::size() const
{
    return m_window.size() + QSize(0, titleBar);
}

QRect SmallScreen::desk() const
{
    return onScreen(*m_desk);
}

QRect SmallScreen::dock() const
{
    return onScreen(*m_dock);
}

QStringList SmallScreen::outOfReach(const tmqform& form) const
{
    return outOfReach(form, desk(), dock(), {{}, size()});
}

QStringList SmallScreen::outOfReach(const tmqform& form, QRect desk, QRect dock, QRect screen)
{
    if (isKeptInDock(form))
        return {};
    QStringList out;
    // A dialog is a window of its own, with the frame that the window manager gives it.
    const QWidget* outer = form.outerWindow();
    const QRect place = outer->isWindow() ? outer->frameGeometry() : onScreen(*outer);
    // A touch form that needs it has the screen, over the dock.
    if (form.windowing.touch && !desk.contains(place)) {
        desk = screen;
        dock = {};
    }
    if (place.intersects(dock))
        out << "the window, " + describe(place) + ", over the dock of " + describe(dock);
    else if (!desk.contains(place))
        out << "the window, " + describe(place) + ", on the desk of " + describe(desk) +
                   (place.width() > desk.width() ? ", the widest of it " + widestPart(*form.window()) : QString());
    for (const QAbstractButton* button : form.window()->findChildren<QAbstractButton*>()) {
        const QRect shown = onScreen(*button);
        if (button->isVisibleTo(form.window()) && !scrollsWithTheContent(*button) && !desk.contains(shown))
            out << "the button " + button->objectName() + " \"" + button->text() + "\", " + describe(shown);
    }
    return out;
}

QStringList SmallScreen::scrollsSideways(const tmqform& form)
{
    QCoreApplication::processEvents();
    const QWidget& window = *form.window();
    QStringList cut;
    if (const auto* scrolling = window.findChild<const ScrollingContent*>(QString(), Qt::FindDirectChildrenOnly);
        scrolling && scrolling->horizontalScrollBar()->maximum() > 0)
        cut << QString("the contents scroll sideways by %1 pixels in %2, the widest of them %3")
                   .arg(scrolling->horizontalScrollBar()->maximum())
                   .arg(scrolling->viewport()->width())
                   .arg(widestPart(*scrolling->widget()));
    for (const QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        const bool isText = dynamic_cast<const QTextEdit*>(area) || dynamic_cast<const QPlainTextEdit*>(area);
        if (!area->isVisible() || isText || dynamic_cast<const ScrollingContent*>(area) || insideAGrid(*area))
            continue;
        // A list scrolls sideways inside its window where its columns need more room than it has.
        if (dynamic_cast<const QTableView*>(area))
            continue;
        if (const QScrollBar* bar = area->horizontalScrollBar(); bar->maximum() > 0) {
            cut << QString("%1 scrolls sideways by %2 pixels in %3")
                       .arg(nameOf(*area))
                       .arg(bar->maximum())
                       .arg(area->viewport()->width());
        }
    }
    // Where the contents scroll, what they hold would be named here part by part.
    if (!cut.isEmpty())
        return cut;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const bool isPart = dynamic_cast<const QLineEdit*>(widget) || dynamic_cast<const QComboBox*>(widget) ||
                            dynamic_cast<const QAbstractButton*>(widget) || dynamic_cast<const QLabel*>(widget);
        if (!isPart || !widget->isVisible() || insideAGrid(*widget) || widget->width() == 0 ||
            insideAnotherScroller(*widget))
            continue;
        if (const int seen = seenWidth(*widget); seen < widget->width())
            cut << QString("%1 shows %2 of its %3 pixels").arg(nameOf(*widget)).arg(seen).arg(widget->width());
    }
    return cut;
}

QString SmallScreen::textOutOfSight(const QLabel& label)
{
    QCoreApplication::processEvents();
    const QString text = QString(label.text()).remove(u'&');
    if (!label.isVisible() || text.isEmpty())
        return QString("%1 shows no text").arg(nameOf(label));
    // The letters as the label draws them: its line where its alignment puts it, and on that line their ink.
    const QFontMetrics metrics = label.fontMetrics();
    const QRect room = label.contentsRect().marginsRemoved(QMargins() + label.margin());
    const QRect line = metrics.boundingRect(room, int(label.alignment()), text);
    const QRect ink = metrics.tightBoundingRect(text).translated(line.left(), line.top() + metrics.ascent());
    // What shows of the label, in the coordinates of its top window: each widget around it cuts it to its own.
    const QWidget* top = &label;
    QRect seen = label.rect();
    for (; !top->isWindow() && top->parentWidget(); top = top->parentWidget())
        seen = seen.translated(top->pos()) & top->parentWidget()->rect();
    const QRect drawn = ink.translated(label.mapTo(top, QPoint()));
    if (seen.contains(drawn))
        return {};
    return QString("%1 \"%2\" shows %3 of its letters, %4, in %5")
        .arg(nameOf(label), text, describe(seen & drawn), describe(drawn), describe(seen));
}

QStringList SmallScreen::textsOutOfSight(const QWidget& part)
{
    QStringList out;
    bool reads = false;
    for (const QLabel* label : part.findChildren<QLabel*>()) {
        if (!label->text().trimmed().isEmpty() && label->isVisibleTo(&part)) {
            reads = true;
            if (const QString cut = textOutOfSight(*label); !cut.isEmpty())
                out << cut;
        }
    }
    // A part that shows nothing to read is no more use than one out of sight, and would pass unseen.
    if (!reads)
        out << QString("%1 shows no text").arg(nameOf(part));
    return out;
}

QStringList SmallScreen::cutControls(const tmqform& form)
{
    QCoreApplication::processEvents();
    const QWidget& window = *form.window();
    QStringList cut;
    if (const auto* scrolling = window.findChild<const ScrollingContent*>(QString(), Qt::FindDirectChildrenOnly);
        scrolling && scrolling->horizontalScrollBar()->maximum() > 0)
        cut << QString("the contents scroll sideways by %1 pixels").arg(scrolling->horizontalScrollBar()->maximum());
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const bool isPart = dynamic_cast<const QLineEdit*>(widget) || dynamic_cast<const QComboBox*>(widget) ||
                            dynamic_cast<const QAbstractButton*>(widget) || dynamic_cast<const QLabel*>(widget);
        if (!isPart || !widget->isVisible() || insideAGrid(*widget) || widget->width() == 0)
            continue;
        if (const int seen = seenWidth(*widget); seen < widget->width())
            cut << QString("%1 shows %2 of its %3 pixels").arg(nameOf(*widget)).arg(seen).arg(widget->width());
        else if (cutsItsCaption(*widget))
            cut << QString("%1 shows its caption in %2 of the %3 pixels that it needs")
                       .arg(nameOf(*widget))
                       .arg(widget->width())
                       .arg(widget->sizeHint().width());
    }
    return cut;
}

QStringList SmallScreen::cutOff(const tmqform& form)
{
    QStringList cut = cutControls(form);
    for (const QTableView* table : form.window()->findChildren<QTableView*>()) {
        if (table->isVisible() && table->model())
            cut << cutInList(*table);
    }
    return cut;
}

QStringList SmallScreen::cutOnEveryPage(const FormDriver& form)
{
    return onEveryPage(form, cutOff);
}

QStringList SmallScreen::onEveryPage(const FormDriver& form, const std::function<QStringList(const tmqform&)>& measure)
{
    QStringList found;
    for (Control* control : form.form().controls()) {
        if (auto* page = dynamic_cast<tmqframepage*>(control); page && form.isVisible(page->name())) {
            bringToFront(*page);
            form.snapshot(form.form().name() + "-" + appl.taal + "-" + page->name());
            for (const QString& part : measure(form.form()))
                found << page->caption() + ": " + part;
        }
    }
    return found;
}

QStringList SmallScreen::buttonsOutOfSight(const tmqform& form)
{
    QCoreApplication::processEvents();
    const QWidget& window = *form.window();
    const auto* scrolling = window.findChild<const ScrollingContent*>(QString(), Qt::FindDirectChildrenOnly);
    if (!scrolling)
        return {};
    const QRect shown = onScreen(*scrolling->viewport());
    QStringList out;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // A box to tick is a field, and so is the button inside a field, such as a key's search.
        const bool isField = dynamic_cast<const QCheckBox*>(button) || dynamic_cast<const QRadioButton*>(button) ||
                             dynamic_cast<const QLineEdit*>(button->parentWidget());
        if (isField || !button->isVisible() || insideAGrid(*button) || !scrollsWithTheContent(*button))
            continue;
        if (const QRect place = onScreen(*button); !shown.contains(place))
            out << QString("the button %1 \"%2\", %3, outside the %4 that the contents show")
                       .arg(nameOf(*button), QString(button->text()).remove('&'), describe(place), describe(shown));
    }
    return out;
}

} // namespace quendral

/*
 * Builds a window with a toolbar above a PageView. The buttons call the view, and the view reports
 * back through its one `changed` callback, from which the page number, the zoom percentage and the
 * state of the paging buttons are set. addPaging sets that callback and addZoom wraps it, so they
 * must run in that order, or the percentage would stop following. Added commands go before the
 * closing button, and fitCommands measures the toolbar again after each addition and each resize.
 */
#include "platform/report/preview/preview.h"

#include "platform/report/preview/page_view.h"
#include "platform/report/preview/tools.h"
#include "platform/report/texts.h"

#include <QApplication>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>

namespace quendral {
namespace {

constexpr double zoomStep = 1.25;
/// The size of the icons of a toolbar that is short of room, as a menu's.
constexpr int smallIcon = 16;

} // namespace

ReportPreview::ReportPreview(const ReportDocument& document, QWidget* parent)
    : QDialog(parent, Qt::Window), m_tools(new QToolBar), m_view(new PageView(document))
{
    setObjectName("reportPreview");
    setWindowTitle(reportText("Afdrukvoorbeeld") + " - " + document.title());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(m_tools);
    // Kept before fitCommands can shrink the icons, since this is the size it goes back to.
    m_iconSize = m_tools->iconSize();
    column->addWidget(m_view);

    addPaging();
    m_tools->addSeparator();
    addZoom();
    addToolStretch(m_tools);
    m_afterCommands = addTool(m_tools, "window-close", reportText("Sluiten"), [this] { reject(); });
    m_named.push_back(m_afterCommands);

    // The page count is tested first, as an empty document has no paper(0). The lower limit is
    // applied last and wins: where 1024x768 is available a wide page gets 984x708, but where
    // 800x600 is, the window is still 900x600.
    const bool isWide = document.pageCount() > 0 && document.paper(0).width() > 250;
    resize(
        QSize(isWide ? 1240 : 940, 1000).boundedTo(screen()->availableSize() - QSize(40, 60)).expandedTo({900, 600}));
    // Centred on a small parent near the top, its title bar would be off the screen.
    move(screen()->availableGeometry().center() - rect().center());
    fitCommands();
    // Until the callback has run once, the percentage is empty and all paging buttons are enabled,
    // even for a single page.
    m_view->changed();
    m_view->setFocus();
}

QAction* ReportPreview::addCommand(const QString& icon, const QString& text,
                                   std::function<void(const ReportDocument&)> action)
{
    QAction* tool = addTool(m_tools, icon, text, [this, action = std::move(action)] { action(m_view->document()); });
    // Inserting the same action again moves it from the end to before the closing button. The
    // toolbar makes a new button for it, so fitCommands must set the style after this.
    m_tools->insertAction(m_afterCommands, tool);
    m_named.push_back(tool);
    fitCommands();
    return tool;
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitCommands();
}

/// Where the toolbar is too narrow for the texts of its commands, such as over the desk beside the stations' dock on
/// a small screen, they show their icons alone, and their texts under the mouse: behind the toolbar's extension the
/// user would not find them. Where even the icons need more room, as beside the dock at 1024x768, they are smaller.
void ReportPreview::fitCommands()
{
    // Starts from the full form each time, so that a window made wider gets its texts and large
    // icons back.
    m_tools->setIconSize(m_iconSize);
    for (QAction* tool : m_named)
        showToolText(m_tools, tool, true);
    const int room = width();
    if (m_tools->sizeHint().width() <= room)
        return;
    for (QAction* tool : m_named)
        showToolText(m_tools, tool, false);
    if (m_tools->sizeHint().width() > room)
        m_tools->setIconSize(QSize(smallIcon, smallIcon));
}

bool ReportPreview::isAnyOpen()
{
    const auto widgets = QApplication::topLevelWidgets();
    return std::ranges::any_of(widgets, [](const QWidget* widget) {
        return widget->isVisible() && dynamic_cast<const ReportPreview*>(widget);
    });
}

void ReportPreview::addPaging()
{
    const int count = m_view->document().pageCount();
    // Makes an action that moves by a number of pages. First and last use the whole count, so
    // goToPage is also handed indexes outside the document: from page 3 of 10, 2 - 10 = -8.
    const auto step = [this](int pages) { return [this, pages] { m_view->goToPage(m_view->currentPage() + pages); }; };
    auto* number = new QSpinBox;
    number->setRange(1, std::max(1, count));
    number->setButtonSymbols(QSpinBox::NoButtons);
    number->setAlignment(Qt::AlignRight);
    // Typing 12 then goes to page 12 once it is entered, and not to page 1 first.
    number->setKeyboardTracking(false);
    number->setMinimumWidth(50);
    number->setToolTip(reportText("Bladzijde"));
    connect(number, &QSpinBox::valueChanged, this, [this](int page) { m_view->goToPage(page - 1); });

    const std::array back{
        addTool(m_tools, "go-first", reportText("Eerste bladzijde"), step(-count), Qt::Key_Home),
        addTool(m_tools, "go-previous", reportText("Vorige bladzijde"), step(-1), Qt::CTRL | Qt::Key_PageUp)};
    m_tools->addWidget(number);
    m_tools->addWidget(new QLabel(QString(" / %1 ").arg(count)));
    const std::array forward{
        addTool(m_tools, "go-next", reportText("Volgende bladzijde"), step(1), Qt::CTRL | Qt::Key_PageDown),
        addTool(m_tools, "go-last", reportText("Laatste bladzijde"), step(count), Qt::Key_End)};
    m_view->changed = [=, this] {
        const int page = m_view->currentPage() + 1;
        // Without this, setValue would emit valueChanged and call goToPage again, also when the
        // new page came from the view itself.
        const QSignalBlocker quiet(number);
        number->setValue(page);
        for (QAction* tool : back)
            tool->setEnabled(page > 1);
        for (QAction* tool : forward)
            tool->setEnabled(page < count);
    };
}

void ReportPreview::addZoom()
{
    auto* percentage = new QLabel;
    percentage->setAlignment(Qt::AlignCenter);
    percentage->setMinimumWidth(50);
    addTool(
        m_tools, "zoom-out", reportText("Uitzoomen"), [this] { m_view->zoomBy(1 / zoomStep); }, Qt::Key_Minus);
    m_tools->addWidget(percentage);
    addTool(
        m_tools, "zoom-in", reportText("Inzoomen"), [this] { m_view->zoomBy(zoomStep); }, Qt::Key_Plus);
    addTool(
        m_tools, "zoom-fit-width", reportText("Bladbreedte"), [this] { m_view->fit(PageView::Fit::Width); },
        Qt::CTRL | Qt::Key_1);
    addTool(
        m_tools, "zoom-fit-page", reportText("Hele bladzijde"), [this] { m_view->fit(PageView::Fit::Page); },
        Qt::CTRL | Qt::Key_0);
    m_view->changed = [=, this, showPage = m_view->changed] {
        showPage();
        percentage->setText(QString("%1 %").arg(qRound(m_view->zoom() * 100)));
    };
}

} // namespace quendral

/*
 * Holds a form's widgets, traces each back to its control and gives the labels of a column one
 * width. Owners and label columns are registered while the layout is built; measuring waits for
 * alignLabels(), which does nothing unless the labels were marked as changed. Others keep the
 * addresses of label columns, so these live in a deque, which can grow at its end without moving
 * them. A request to close goes through the form, and the window follows what the form did.
 */
#include "ui/layout/form_window.h"

#include "ui/form/tmqform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>

namespace quendral {

FormWindow::FormWindow(tmqform& form) : m_form(form)
{
    setAutoFillBackground(true);
    // Closing the last visible form does not by itself end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
}

FormWindow* FormWindow::holding(QWidget* widget)
{
    // The climb ends at the first real window, so a widget in a pop-up is not taken for part of
    // the form that the pop-up belongs to.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (auto* window = dynamic_cast<FormWindow*>(widget))
            return window;
    }
    return nullptr;
}

QWidget* FormWindow::outerWindow()
{
    return isWindow() ? this : parentWidget();
}

Control* FormWindow::ownerOf(const QWidget* widget) const
{
    // Widgets that a control made inside itself have no entry of their own; the nearest registered
    // parent answers for them.
    for (; widget && widget != this; widget = widget->parentWidget()) {
        if (Control* owner = m_owners.value(widget))
            return owner;
    }
    return nullptr;
}

void FormWindow::alignLabels()
{
    if (!std::exchange(m_labelsChanged, false))
        return;
    const QFontMetrics metrics = fontMetrics();
    // The tighter limit counts, and 0 means none: a captionWidth of 20 with wrapping at 14 gives
    // 14, a captionWidth of 10 stays 10.
    int characters = m_form.windowing.captionWidth;
    if (m_captionsWrapAt > 0 && (characters <= 0 || m_captionsWrapAt < characters))
        characters = m_captionsWrapAt;
    const int most = characters * metrics.averageCharWidth();
    // A caption wider than the most wraps between its words; a single word that is wider keeps its width.
    const auto widthOf = [&](const QString& caption, int oneLine) {
        if (most <= 0 || oneLine <= most)
            return oneLine;
        // This is the widest line after wrapping, so a column can end up narrower than `most`.
        return metrics.boundingRect(QRect(0, 0, most, 10 * metrics.height()), Qt::TextWordWrap, caption).width();
    };
    std::vector<int> oneLine; // each caption's width on one line, measured once
    for (const LabelColumn& column : m_labelColumns) {
        // Room kept in a column without labels holds nothing apart.
        if (column.empty())
            continue;
        oneLine.clear();
        int width = 0;
        for (const QLabel* label : column)
            width =
                std::max(width, widthOf(label->text(), oneLine.emplace_back(metrics.horizontalAdvance(label->text()))));
        // Room is matched by the column's address, so keepRoomFor() needs a column from
        // m_labelColumns itself, not a copy.
        for (const KeptRoom& kept : m_keptRoom) {
            if (kept.column == &column)
                width = std::max(width, widthOf(kept.text(), metrics.horizontalAdvance(kept.text())));
        }
        // With a limit of 98 pixels, take captions of 60 and 120, the second wrapping to 75. The
        // width becomes 75, only the second wraps, and both labels are fixed at 77.
        for (size_t index = 0; index < column.size(); ++index) {
            column[index]->setWordWrap(oneLine[index] > width);
            column[index]->setFixedWidth(width + 2);
        }
    }
}

bool FormWindow::wrapCaptionsAt(int characters)
{
    const int own = m_form.windowing.captionWidth;
    // narrowTo() calls this in a loop and goes on to its next measure when it gets false, so
    // success may be reported only once.
    if (m_captionsWrapAt > 0 || (own > 0 && own <= characters))
        return false;
    const QFontMetrics metrics = fontMetrics();
    const int most = characters * metrics.averageCharWidth();
    const auto wrapsAt = [&](const QString& caption) {
        // A caption without a space has nowhere to wrap and would gain nothing.
        return caption.contains(u' ') && metrics.horizontalAdvance(caption) > most;
    };
    const bool wraps = std::ranges::any_of(m_labelColumns,
                                           [&](const LabelColumn& column) {
                                               return std::ranges::any_of(
                                                   column, [&](const QLabel* label) { return wrapsAt(label->text()); });
                                           }) ||
                       std::ranges::any_of(m_keptRoom, [&](const KeptRoom& kept) { return wrapsAt(kept.text()); });
    if (!wraps)
        return false;
    m_captionsWrapAt = characters;
    // Without the flag, alignLabels() would return before it reads the new limit.
    m_labelsChanged = true;
    alignLabels();
    return true;
}

namespace {

// A layout lists only its direct items, so nested layouts are searched as well, and a widget
// counts when the label lies anywhere inside it.
bool holds(const QLayout& layout, const QWidget* widget)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if ((item->layout() && holds(*item->layout(), widget)) ||
            (item->widget() && (item->widget() == widget || item->widget()->isAncestorOf(widget))))
            return true;
    }
    return false;
}

} // namespace

// The first column that lies wholly within the layout takes over the labels of the others that do;
// a column partly outside is left alone.
void FormWindow::joinLabelColumns(const QLayout& within)
{
    LabelColumn* joined = nullptr;
    for (LabelColumn& column : m_labelColumns) {
        // One that keeps room for labels not made yet stays as it is: those lie in no layout yet.
        if (column.empty() ||
            std::ranges::any_of(m_keptRoom, [&](const KeptRoom& kept) { return kept.column == &column; }) ||
            !std::ranges::all_of(column, [&](const QLabel* label) { return holds(within, label); }))
            continue;
        if (!joined) {
            joined = &column;
            continue;
        }
        joined->insert(joined->end(), column.begin(), column.end());
        // Emptied rather than erased: erasing could move other columns and break the addresses
        // that kept room holds. alignLabels() skips empty ones.
        column.clear();
    }
    m_labelsChanged = true;
    alignLabels();
}

void FormWindow::keepRoomFor(const LabelColumn& column, const Control& control, std::function<QString()> caption)
{
    const auto kept = std::ranges::find(m_keptRoom, &control, &KeptRoom::control);
    if (kept == m_keptRoom.end()) {
        m_keptRoom.push_back({&column, &control, std::move(caption), std::nullopt});
    } else {
        kept->captionOf = std::move(caption);
        // Dropping the cached text makes the next measurement ask the new function. The entry
        // keeps the column it was first given.
        kept->caption.reset();
    }
}

void FormWindow::giveUpRoomOf(const Control& control)
{
    std::erase_if(m_keptRoom, [&](const KeptRoom& kept) { return kept.control == &control; });
}

void FormWindow::addTitleBar(int height)
{
    if (m_titleBar)
        return;
    m_titleBar = new QLabel(windowTitle(), this);
    m_titleBar->setObjectName("titlebar");
    m_titleBar->setAlignment(Qt::AlignCenter);
    m_titleBar->setAutoFillBackground(true);
    m_titleBar->setBackgroundRole(QPalette::Highlight);
    m_titleBar->setForegroundRole(QPalette::HighlightedText);
    QFont font = m_titleBar->font();
    font.setBold(true);
    m_titleBar->setFont(font);
    m_titleBar->setGeometry(0, 0, width(), height);
    QMargins margins = contentsMargins();
    // The bar lies in no layout, so the margin moves the contents below it: a top margin of 0 and
    // a height of 24 start them at 24. For the same reason resizeEvent() has to keep its width.
    margins.setTop(margins.top() + height);
    setContentsMargins(margins);
}

void FormWindow::changeEvent(QEvent* event)
{
    if (m_titleBar && event->type() == QEvent::WindowTitleChange)
        m_titleBar->setText(windowTitle());
    QWidget::changeEvent(event);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    if (m_titleBar)
        m_titleBar->resize(width(), m_titleBar->height());
    QWidget::resizeEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (m_form.isOpen() && m_form.windowing.closable)
        m_form.perform([this] { m_form.closeRequested(); });
    // The form's state decides after its own handling: while it is still open, because it refused
    // or is not closable, the window stays.
    event->setAccepted(!m_form.isOpen());
}

} // namespace quendral

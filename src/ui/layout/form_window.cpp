#include "ui/layout/form_window.h"

#include "ui/form/tmqform.h"

#include <QCloseEvent>
#include <QLabel>

namespace quendral {

FormWindow::FormWindow(tmqform& form) : m_form(form)
{
    setAutoFillBackground(true);
    setAttribute(Qt::WA_QuitOnClose, false);
}

FormWindow* FormWindow::holding(QWidget* widget)
{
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
    const int most = m_form.windowing.captionWidth * metrics.averageCharWidth();
    // A caption wider than the most wraps between its words; a single word that is wider keeps its width.
    const auto widthOf = [&](const QLabel& label) {
        const int oneLine = metrics.horizontalAdvance(label.text());
        if (most <= 0 || oneLine <= most)
            return oneLine;
        return metrics.boundingRect(QRect(0, 0, most, 10 * metrics.height()), Qt::TextWordWrap, label.text()).width();
    };
    for (const LabelColumn& column : m_labelColumns) {
        int width = 0;
        for (const QLabel* label : column)
            width = std::max(width, widthOf(*label));
        for (QLabel* label : column) {
            label->setWordWrap(metrics.horizontalAdvance(label->text()) > width);
            label->setFixedWidth(width + 2);
        }
    }
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (m_form.isOpen() && m_form.windowing.closable)
        m_form.perform([this] { m_form.closeRequested(); });
    event->setAccepted(!m_form.isOpen());
}

} // namespace quendral

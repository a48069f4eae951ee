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
    for (const LabelColumn& column : m_labelColumns) {
        int width = 0;
        for (const QLabel* label : column)
            width = std::max(width, metrics.horizontalAdvance(label->text()));
        for (QLabel* label : column)
            label->setFixedWidth(width + 2);
    }
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (m_form.isOpen() && m_form.windowing.closable)
        m_form.perform([this] { m_form.closeRequested(); });
    event->setAccepted(!m_form.isOpen());
}

} // namespace quendral

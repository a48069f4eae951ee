/*
 * Lays out the rows of a device panel and runs its refresh: present() is called every 50 ms from
 * the moment the panel is shown until it is hidden. The static helpers make widgets without a
 * parent, which get one when the derived class hands them to addLine() or addWide().
 */
#include "sim/window/panel.h"

#include "ui/style/style.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace quendral::sim {

Panel::Panel() : m_lines(new QFormLayout(this))
{
    m_lines->setContentsMargins(QMargins() + spacing::margin);
    m_lines->setSpacing(spacing::withinLine);
}

void Panel::showEvent(QShowEvent*)
{
    // Brings the panel up to date at once, as the first tick comes only after 50 ms.
    present();
    m_refresh.start(50ms);
}

void Panel::addLine(const QString& label, const QList<QWidget*>& widgets)
{
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    // Takes up the spare width, so that the widgets stay together on the left.
    line->addStretch();
    m_lines->addRow(label, line);
}

void Panel::addWide(QWidget* widget)
{
    m_lines->addRow(widget);
}

QPushButton* Panel::button(const QString& caption, std::function<void()> pressed)
{
    auto* button = new QPushButton(caption);
    connect(button, &QPushButton::clicked, std::move(pressed));
    return button;
}

QCheckBox* Panel::toggle(const QString& caption, std::function<void(bool)> changed)
{
    auto* box = new QCheckBox(caption);
    connect(box, &QCheckBox::toggled, std::move(changed));
    return box;
}

QLabel* Panel::displayOf(int lines)
{
    constexpr int margin = 8;
    auto* display = new QLabel;
    display->setObjectName("display");
    display->setTextFormat(Qt::PlainText);
    display->setFont(QFont("Liberation Mono", 13, QFont::Bold));
    display->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    display->setMargin(margin);
    // Room for 21 characters on each line, measured in the display's own font. The fixed size
    // keeps the rows below from shifting when the text changes.
    display->setFixedSize(display->fontMetrics().size(0, QStringList(lines, QString(21, u'0')).join(u'\n')) +
                          QSize(2 * margin, 2 * margin));
    fillWithColour(display, QColor(0xc5, 0xd9, 0xa4));
    return display;
}

} // namespace quendral::sim

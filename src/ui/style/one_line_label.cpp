#include "ui/style/one_line_label.h"

#include <QStyle>

namespace quendral {

OneLineLabel::OneLineLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

bool OneLineLabel::isOneLineText() const
{
    // A frame, a margin or an indent widen what QLabel measures; a buddy underlines an access key; QLabel gives no text
    // a width of its own.
    return !text().isEmpty() && textFormat() == Qt::PlainText && !wordWrap() && pixmap().isNull() &&
           picture().isNull() && !movie() && !buddy() && frameWidth() == 0 && margin() == 0 && indent() <= 0;
}

QSize OneLineLabel::sizeHint() const
{
    if (!isOneLineText())
        return QLabel::sizeHint();
    ensurePolished();
    Measured now{
        .text = text(), .font = font(), .margins = contentsMargins(), .least = minimumSize(), .dpi = logicalDpiY()};
    if (m_measured && m_measured->sameAs(now))
        return m_measured->size;
    // As QLabel measures it: in a box of 2000 points, where the horizontal alignment changes no size.
    const int around = now.margins.left() + now.margins.right();
    const int flags = int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    const QRect text = fontMetrics().boundingRect(0, 0, 2000 - around, 2000, flags, now.text);
    now.size = (text.size() + QSize(around, now.margins.top() + now.margins.bottom())).expandedTo(now.least);
    m_measured = std::move(now);
    return m_measured->size;
}

QSize OneLineLabel::minimumSizeHint() const
{
    // A text that does not wrap needs its whole width and height.
    return isOneLineText() ? sizeHint() : QLabel::minimumSizeHint();
}

} // namespace quendral

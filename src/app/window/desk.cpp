#include "app/window/desk.h"

#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/settings/sysvar.h"
#include "ui/style/style.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QPainter>

namespace quendral {
namespace {

constexpr QColor standardBackground{0xe3, 0xe8, 0xee};

QFont inBold(QFont font)
{
    font.setBold(true);
    return font;
}

/// The program's and the firm's name, faintly. They are scaled, since each further font size slows the start.
void paintNames(QPainter painter, const QPoint& centre, QColor ink)
{
    // Faint by the ink itself: text drawn with the painter's opacity is blended on threads that Qt starts for it, which
    // the first paint then waits for.
    ink.setAlphaF(0.28F);
    painter.setPen(ink);
    painter.translate(centre);
    painter.scale(1.4, 1.4);
    painter.drawText(QRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, firstFirmName());
    painter.scale(2.6, 2.6);
    painter.setFont(inBold(painter.font()));
    painter.drawText(QRect(), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, "Quendral");
}

} // namespace

Desk::Desk()
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setOption(DontMaximizeSubWindowOnActivation);
}

void Desk::screen_bitmap()
{
    m_picture = sysvar.__screen_picture.isEmpty() ? QPixmap() : QPixmap(appl.path(sysvar.__screen_picture));
    setBackground(sysvar.__screen_backcolor == 0 ? standardBackground : storedColour(sysvar.__screen_backcolor));
}

void Desk::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    if (firstPainted)
        std::exchange(firstPainted, {})();

    const QRect area = viewport()->rect();
    const bool isDark = qGray(background().color().rgb()) < 128;
    const auto ink = [isDark](Tone tone) { return isDark ? pale(colourOf(tone)) : colourOf(tone); };
    if (m_picture.isNull())
        paintNames(QPainter(viewport()), area.center(), ink(Tone::Muted));

    QPainter painter(viewport());
    painter.drawPixmap(area.center() - m_picture.rect().center(), m_picture);

    const QRect lines = area.marginsRemoved(QMargins() + spacing::margin);
    painter.setPen(ink(Tone::Good));
    painter.drawText(lines, Qt::AlignRight | Qt::TextWordWrap, appl.lbltaginfo);
}

void Desk::contextMenuEvent(QContextMenuEvent* event)
{
    // A click that a form has no use for comes by here too.
    const auto isHit = [event](const QMdiSubWindow* form) {
        return form->isVisible() && form->geometry().contains(event->pos());
    };
    if (rightClicked && std::ranges::none_of(subWindowList(), isHit))
        rightClicked(event->globalPos());
}

void Desk::scrollContentsBy(int dx, int dy)
{
    QMdiArea::scrollContentsBy(dx, dy);
    viewport()->update();
}

} // namespace quendral

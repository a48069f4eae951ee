#include "app/window/desk.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "ui/style/style.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QPainter>

namespace quendral {
namespace {

constexpr QColor standardBackground{0xe3, 0xe8, 0xee};

/// The program's and the firm's name, only just darker or lighter than the background.
void paintNames(QPainter painter, const QRect& area, const QColor& ink)
{
    painter.setPen(ink);
    painter.setOpacity(0.28);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    painter.drawText(area.adjusted(0, area.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, sysvar.firma1);
    font.setPointSize(36);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(area.adjusted(0, 0, 0, -area.height() / 2), Qt::AlignHCenter | Qt::AlignBottom, "Quendral");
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
    const QRect area = viewport()->rect();
    const bool isDark = qGray(background().color().rgb()) < 128;
    const auto ink = [isDark](Tone tone) { return isDark ? pale(colourOf(tone)) : colourOf(tone); };
    if (m_picture.isNull())
        paintNames(QPainter(viewport()), area, ink(Tone::Muted));

    QPainter painter(viewport());
    painter.drawPixmap(area.center() - m_picture.rect().center(), m_picture);

    const QRect lines = area.marginsRemoved(QMargins() + spacing::margin);
    painter.setPen(ink(Tone::Good));
    painter.drawText(lines, Qt::AlignRight | Qt::TextWordWrap, '\n' + appl.lbltaginfo);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ink(Tone::Bad));
    painter.drawText(lines, Qt::AlignRight, appl.lblautomessage);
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

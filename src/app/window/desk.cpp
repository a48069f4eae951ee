#include "app/window/desk.h"

#include "lib/appl/appl.h"
#include "lib/appl/firms.h"
#include "lib/settings/sysvar.h"
#include "ui/style/style.h"

#include <QBackingStore>
#include <QContextMenuEvent>
#include <QFontMetricsF>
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

/// The names are scaled, since each further font size slows the start.
constexpr qreal firmScale = 1.4;
constexpr qreal programScale = 2.6;
const QString programName = "Quendral";
constexpr int firmFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip;
constexpr int programFlags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip;

/// The program's and the firm's name, faintly.
void paintNames(QPainter& painter, const QPoint& centre, QColor ink, const QString& firm)
{
    // Faint by the ink itself: text drawn with the painter's opacity is blended on threads that Qt starts for it, which
    // the first paint then waits for.
    ink.setAlphaF(0.28F);
    painter.setPen(ink);
    painter.translate(centre);
    painter.scale(firmScale, firmScale);
    painter.drawText(QRect(), firmFlags, firm);
    painter.scale(programScale, programScale);
    painter.setFont(inBold(painter.font()));
    painter.drawText(QRect(), programFlags, programName);
}

/// The format of the window's picture, where it has one of its own.
QImage::Format formatOfPicture(const QWidget& widget)
{
    QBackingStore* store = widget.window()->backingStore();
    const QPaintDevice* device = store ? store->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device)->format()
                                                           : QImage::Format_Invalid;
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

void Desk::paintNamesAhead(QImage::Format format)
{
    if (!m_picture.isNull() || format == QImage::Format_Invalid)
        return;
    askNames(namesFor(format));
}

Desk::Names Desk::namesFor(QImage::Format format) const
{
    const bool isDark = qGray(background().color().rgb()) < 128;
    return {.firm = firstFirmName(),
            .font = viewport()->font().toString(),
            .ink = isDark ? pale(colourOf(Tone::Muted)) : colourOf(Tone::Muted),
            .paper = background().color(),
            .format = format,
            .ratio = viewport()->devicePixelRatioF(),
            .dpi = viewport()->logicalDpiY()};
}

void Desk::askNames(const Names& names)
{
    m_namesAsked = names;
    const auto font = [face = names.font] {
        QFont font;
        font.fromString(face);
        return font;
    };
    // The names reach as far as their texts at their scales, and their glyphs a little beyond.
    const auto area = [font, firmName = names.firm] {
        const QFont face = font();
        const QRectF firm = QFontMetricsF(face).boundingRect(QRectF(), firmFlags, firmName);
        const QRectF program = QFontMetricsF(inBold(face)).boundingRect(QRectF(), programFlags, programName);
        const qreal beyond = QFontMetricsF(face).height();
        return (QRectF(firm.topLeft() * firmScale, firm.size() * firmScale) |
                QRectF(program.topLeft() * firmScale * programScale, program.size() * firmScale * programScale))
            .adjusted(-beyond, -beyond, beyond, beyond)
            .toAlignedRect();
    };
    const auto paint = [font, ink = names.ink, firm = names.firm](QPainter& painter) {
        painter.setFont(font());
        paintNames(painter, QPoint(), ink, firm);
    };
    m_names.ask(area, names.ratio, paint, {.colour = names.paper, .format = names.format, .dpi = names.dpi});
}

void Desk::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);
    if (firstPainted)
        std::exchange(firstPainted, {})();

    const QRect area = viewport()->rect();
    const bool isDark = qGray(background().color().rgb()) < 128;
    const auto ink = [isDark](Tone tone) { return isDark ? pale(colourOf(tone)) : colourOf(tone); };
    QPainter painter(viewport());
    if (m_picture.isNull()) {
        // Painted by the worker on the colour of the background, in the format of the window's picture: put there,
        // they look as they would painted in place. Painted in place until the worker has painted what the desk shows
        // now, so that the first paint does not wait.
        const QImage* shown = nullptr;
        if (const QImage::Format format = formatOfPicture(*this); format != QImage::Format_Invalid) {
            if (const Names wanted = namesFor(format); m_namesAsked != wanted)
                askNames(wanted);
            shown = m_names.pictureIfMade();
        }
        if (shown) {
            painter.drawImage(area.center() + shown->offset(), *shown);
        } else {
            painter.save();
            paintNames(painter, area.center(), ink(Tone::Muted), firstFirmName());
            painter.restore();
        }
    }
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
